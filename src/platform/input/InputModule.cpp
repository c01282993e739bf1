/*
 * Keeps one engine's input state and advances it once per frame in OnInput: count the new sample,
 * age the touches, run the event pump, then ease the axes from the fresh state. SetButton and
 * SetTouch stamp a change with a frame number instead of raising a flag, so an edge lapses by
 * itself once the counter moves on.
 */
#include "platform/input/InputModule.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

namespace pv {

namespace {

constexpr float AXIS_SPEED = 3.0f;  // units a second an eased axis moves

using Key = Input::Key;

// Two keys for the same direction count once and opposite directions cancel: Left with D gives 1 -
// 1 = 0, A with Left gives -1.
float KeyPair(const InputModule& m, Key neg1, Key neg2, Key pos1, Key pos2) {
  auto d = [&](Key k) { return m.keys[static_cast<size_t>(k)].down; };
  return (d(pos1) || d(pos2) ? 1.0f : 0.0f) - (d(neg1) || d(neg2) ? 1.0f : 0.0f);
}

}  // namespace

InputModule::InputModule() = default;

// The window closes the game controllers it opened (CloseGamepads) before SDL shuts down. A
// module that goes is no longer the one found.
InputModule::~InputModule() {
  // Another engine's module may be the cached one by now, so only this module's own entry is
  // cleared.
  if (found == this) {
    foundIn = nullptr;
    found = nullptr;
  }
}

// A miss is not cached, so the search repeats until the engine has a module.
InputModule* InputModule::Find(Engine* e) {
  InputModule* m = e ? e->GetModule<InputModule>() : nullptr;
  if (m) {
    foundIn = e;
    found = m;
  }
  return m;
}

InputModule* InputModule::Ensure() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  if (auto* m = Current()) return m;
  return &e->AddModule<InputModule>();
}

// Setting the state a button already has makes no new edge. Down and up have separate stamps, so a
// tap pressed and released within one frame still reads as both Pressed and Released, although
// `down` is false again.
void InputModule::SetButton(Button& b, bool down) {
  if (b.down == down) return;
  b.down = down;
  (down ? b.downAt : b.upAt) = Stamp();
}

void InputModule::OnInput() {
  // Must come before the pump. A change made after frame 5 was stamped 6, and events pumped now
  // are stamped 6 too, so both show their edge in this frame.
  ++sample;
  sampling = true;
  // Touches that ended in an earlier frame are gone; the others stand still until an event moves
  // them. Changes made since the last frame keep their phase for this one.
  for (size_t i = touches.size(); i-- > 0;) {
    // Walking backwards keeps the remaining indices valid across an erase; both vectors are erased
    // together because they are matched by index.
    if (touchStamps[i] >= sample) continue;
    auto& t = touches[i];
    if (t.phase == Input::TouchPhase::ENDED || t.phase == Input::TouchPhase::CANCELED) {
      touches.erase(touches.begin() + static_cast<long>(i));
      touchStamps.erase(touchStamps.begin() + static_cast<long>(i));
      continue;
    }
    t.phase = Input::TouchPhase::STATIONARY;
    t.deltaPosition = Vector2(0);
  }
  inputString = std::move(pendingText);
  pendingText.clear();
  // Zeroed before the pump, since wheel events add to it.
  mouseScroll = 0;
  if (eventPump) eventPump();
  sampling = false;

  float dt = Time::UnscaledDeltaTime();
  // With dt = 0.02 a step is 0.06, so a held key takes a third of a second to reach 1. Reversing
  // from 0.8 starts again at 0 instead of first easing down.
  auto ease = [dt](float current, float target) {
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;  // snap on reversal
    return math::MoveTowards(current, target, AXIS_SPEED * dt);
  };
  horizontal = ease(horizontal, AxisOfKeysOrStick(true));
  vertical = ease(vertical, AxisOfKeysOrStick(false));
}

float InputModule::RawAxis(const std::string& name) const {
  if (name == "Horizontal") return AxisOfKeysOrStick(true);
  if (name == "Vertical") return AxisOfKeysOrStick(false);
  return 0;
}

float InputModule::AxisOfKeysOrStick(bool horizontalAxis) const {
  bool pad = gamepadConnected || simulatedGamepad;
  float keysValue = horizontalAxis ? KeyPair(*this, Key::LEFT, Key::A, Key::RIGHT, Key::D)
                                   : KeyPair(*this, Key::DOWN, Key::S, Key::UP, Key::W);
  float stick = 0;
  if (pad)
    stick = padAxes[static_cast<size_t>(horizontalAxis ? Input::PadAxis::LEFT_X : Input::PadAxis::LEFT_Y)];
  // The stronger input wins and a tie goes to the keys: a stick at 0.5 does not weaken a held key,
  // but it does count when opposite keys cancel to 0.
  return std::fabs(stick) > std::fabs(keysValue) ? stick : keysValue;
}

float InputModule::SmoothAxis(const std::string& name) const {
  if (name == "Horizontal") return horizontal;
  if (name == "Vertical") return vertical;
  return 0;
}

void InputModule::ResetAll() {
  // Writes `down` directly because SetButton would stamp a release edge.
  auto release = [](Button& b) { b.down = false; };
  for (auto& b : keys) release(b);
  for (auto& b : mouseButtons) release(b);
  for (auto& b : padButtons) release(b);
  for (auto& [n, b] : virtualButtons) release(b);
  padAxes.fill(0);
  virtualAxes.clear();
  touches.clear();
  touchStamps.clear();
  horizontal = vertical = 0;
}

void InputModule::SetTouch(int fingerId, Vector2 position, Input::TouchPhase phase) {
  for (size_t i = 0; i < touches.size(); ++i) {
    auto& t = touches[i];
    if (t.fingerId != fingerId) continue;
    // Several moves in one frame add up: 10 to 14 to 20 leaves a delta of 10. The first change in
    // a new frame starts the sum from zero.
    bool fresh = touchStamps[i] == Stamp();
    if (!fresh) t.deltaPosition = Vector2(0);
    t.deltaPosition += position - t.position;
    t.position = position;
    // A touch that began this frame stays BEGAN for it, unless it already ended.
    if (!(fresh && t.phase == Input::TouchPhase::BEGAN && phase == Input::TouchPhase::MOVED)) t.phase = phase;
    touchStamps[i] = Stamp();
    return;
  }
  // An end for a finger that is not tracked is dropped; any other phase starts a touch as BEGAN,
  // even a move.
  if (phase == Input::TouchPhase::ENDED || phase == Input::TouchPhase::CANCELED) return;
  touches.push_back({fingerId, position, Vector2(0), Input::TouchPhase::BEGAN});
  touchStamps.push_back(Stamp());
}

void InputModule::AddText(const std::string& utf8) {
  if (sampling)
    inputString += utf8;
  else
    pendingText += utf8;
}

}  // namespace pv
