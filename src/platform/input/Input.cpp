/*
 * Answers input queries from the current engine's InputModule and writes simulated and on-screen
 * input into that same module. Queries go through M or Pad and fall back to false, zero or an
 * empty value when there is no module or gamepad, so callers need no check of their own. Setters
 * go through Ensure instead. Simulated input lands in the very fields the queries read, so game
 * code needs no separate path for it.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/input/InputModule.h"

namespace pv {

namespace {
// Each read looks the module up once: it is found by a search of the engine's modules.
InputModule* M() {
  return InputModule::Current();
}
// The module while a gamepad is there, else null.
InputModule* Pad() {
  InputModule* m = M();
  // Either flag is enough, so a simulated pad works without hardware. With both off, axis and
  // button values still held by the module are hidden from callers.
  return m && (m->gamepadConnected || m->simulatedGamepad) ? m : nullptr;
}
size_t I(Input::Key k) {
  return static_cast<size_t>(k);
}
size_t I(Input::MouseButton b) {
  return static_cast<size_t>(b);
}
size_t I(Input::PadButton b) {
  return static_cast<size_t>(b);
}
size_t I(Input::PadAxis a) {
  return static_cast<size_t>(a);
}
// Both ends are excluded, so a key that passes can index the module's keys. Callers test this
// before they index.
bool ValidKey(Input::Key k) {
  return k > Input::Key::NONE && k < Input::Key::COUNT;
}
// InputString returns a reference, so its fallback has to outlive the call.
const std::string EMPTY;
}  // namespace

bool Input::GetKey(Key key) {
  InputModule* m = M();
  return m && ValidKey(key) && m->keys[I(key)].down;
}
// The Down and Up queries hand the whole button state to the module to judge, while GetKey reads
// just the held flag.
bool Input::GetKeyDown(Key key) {
  InputModule* m = M();
  return m && ValidKey(key) && m->Pressed(m->keys[I(key)]);
}
bool Input::GetKeyUp(Key key) {
  InputModule* m = M();
  return m && ValidKey(key) && m->Released(m->keys[I(key)]);
}

// Looks at keyboard keys alone; mouse and gamepad buttons do not count.
bool Input::AnyKey() {
  InputModule* m = M();
  return m && std::any_of(m->keys.begin(), m->keys.end(), [](const auto& k) { return k.down; });
}

bool Input::AnyKeyDown() {
  InputModule* m = M();
  return m && std::any_of(m->keys.begin(), m->keys.end(), [m](const auto& k) { return m->Pressed(k); });
}

const std::string& Input::InputString() {
  InputModule* m = M();
  return m ? m->inputString : EMPTY;
}

float Input::GetAxis(const std::string& name) {
  InputModule* m = M();
  return m ? m->SmoothAxis(name) : 0;
}
float Input::GetAxisRaw(const std::string& name) {
  InputModule* m = M();
  return m ? m->RawAxis(name) : 0;
}

bool Input::HasGamepad() {
  return Pad() != nullptr;
}
float Input::GamepadAxis(PadAxis axis) {
  InputModule* m = Pad();
  // The axis is checked before it is used as an index; COUNT or above reads as 0.
  return m && axis < PadAxis::COUNT ? m->padAxes[I(axis)] : 0;
}
bool Input::GamepadButton(PadButton button) {
  InputModule* m = Pad();
  return m && button < PadButton::COUNT && m->padButtons[I(button)].down;
}
bool Input::GamepadButtonDown(PadButton button) {
  InputModule* m = Pad();
  return m && button < PadButton::COUNT && m->Pressed(m->padButtons[I(button)]);
}
bool Input::GamepadButtonUp(PadButton button) {
  InputModule* m = Pad();
  return m && button < PadButton::COUNT && m->Released(m->padButtons[I(button)]);
}

Vector2 Input::MousePosition() {
  InputModule* m = M();
  return m ? m->mousePosition : Vector2(0);
}
bool Input::GetMouseButton(MouseButton b) {
  InputModule* m = M();
  return m && b < MouseButton::COUNT && m->mouseButtons[I(b)].down;
}
bool Input::GetMouseButtonDown(MouseButton b) {
  InputModule* m = M();
  return m && b < MouseButton::COUNT && m->Pressed(m->mouseButtons[I(b)]);
}
bool Input::GetMouseButtonUp(MouseButton b) {
  InputModule* m = M();
  return m && b < MouseButton::COUNT && m->Released(m->mouseButtons[I(b)]);
}
float Input::MouseScroll() {
  InputModule* m = M();
  return m ? m->mouseScroll : 0;
}

int Input::TouchCount() {
  InputModule* m = M();
  return m ? static_cast<int>(m->touches.size()) : 0;
}
Input::Touch Input::GetTouch(int index) {
  InputModule* m = M();
  // An index out of range yields a default Touch: with two touches, 0 and 1 are real and 2 gives
  // the default.
  if (!m || index < 0 || static_cast<size_t>(index) >= m->touches.size()) return {};
  return m->touches[static_cast<size_t>(index)];
}

void Input::SetVirtualAxis(const std::string& name, Vector2 value) {
  // Each component is clamped by itself: (3, -0.5) becomes (1, -0.5), and a full diagonal (1, 1)
  // keeps its length above 1.
  if (auto* m = InputModule::Ensure()) m->virtualAxes[name] = glm::clamp(value, Vector2(-1), Vector2(1));
}
Vector2 Input::GetVirtualAxis(const std::string& name) {
  InputModule* m = M();
  if (!m) return Vector2(0);
  // Uses find rather than [], so asking for an unknown name does not add an entry.
  auto it = m->virtualAxes.find(name);
  return it == m->virtualAxes.end() ? Vector2(0) : it->second;
}
void Input::SetVirtualButton(const std::string& name, bool down) {
  // The first use of a name creates its button here; later calls update the same state.
  if (auto* m = InputModule::Ensure()) m->SetButton(m->virtualButtons[name], down);
}
bool Input::GetVirtualButton(const std::string& name) {
  InputModule* m = M();
  if (!m) return false;
  auto it = m->virtualButtons.find(name);
  return it != m->virtualButtons.end() && it->second.down;
}
bool Input::GetVirtualButtonDown(const std::string& name) {
  InputModule* m = M();
  if (!m) return false;
  auto it = m->virtualButtons.find(name);
  return it != m->virtualButtons.end() && m->Pressed(it->second);
}

// The gamepad's back button counts only while a gamepad is there, since GamepadButtonDown goes
// through Pad.
bool Input::GetBackKeyDown() {
  return GetKeyDown(Key::ESCAPE) || GetKeyDown(Key::BACK) || GamepadButtonDown(PadButton::BACK);
}

void Input::SimulateKey(Key key, bool down) {
  // Tested before Ensure, so an invalid key changes nothing.
  if (!ValidKey(key)) return;
  if (auto* m = InputModule::Ensure()) m->SetButton(m->keys[I(key)], down);
}
void Input::SimulateMouseButton(MouseButton button, bool down) {
  if (button >= MouseButton::COUNT) return;
  if (auto* m = InputModule::Ensure()) m->SetButton(m->mouseButtons[I(button)], down);
}
void Input::SimulateMousePosition(Vector2 position) {
  if (auto* m = InputModule::Ensure()) m->mousePosition = position;
}
void Input::SimulateGamepad(bool connected) {
  // Changes the flag alone: axis and button values set earlier are left in the module and can be
  // read again once the pad is back.
  if (auto* m = InputModule::Ensure()) m->simulatedGamepad = connected;
}
void Input::SimulateGamepadAxis(PadAxis axis, float value) {
  if (axis >= PadAxis::COUNT) return;
  // Triggers run from 0 to 1 and the other axes from -1 to 1, so -0.4 becomes 0 on a trigger but
  // stays -0.4 elsewhere.
  bool trigger = axis == PadAxis::TRIGGER_LEFT || axis == PadAxis::TRIGGER_RIGHT;
  if (auto* m = InputModule::Ensure()) m->padAxes[I(axis)] = math::Clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}
void Input::SimulateGamepadButton(PadButton button, bool down) {
  if (button >= PadButton::COUNT) return;
  if (auto* m = InputModule::Ensure()) m->SetButton(m->padButtons[I(button)], down);
}
void Input::SimulateTouch(int fingerId, Vector2 position, TouchPhase phase) {
  if (auto* m = InputModule::Ensure()) m->SetTouch(fingerId, position, phase);
}
void Input::SimulateText(const std::string& utf8) {
  if (auto* m = InputModule::Ensure()) m->AddText(utf8);
}
void Input::ResetAll() {
  // Uses M rather than Ensure because without a module there is no state to reset.
  if (auto* m = M()) m->ResetAll();
}

const char* Input::KeyName(Key key) {
  // Indexed by the key's value, so the names must stay in the order of the Key enum.
  static const char* const NAMES[] = {
      "None",    "A",        "B",      "C",        "D",         "E",          "F",        "G",
      "H",       "I",        "J",      "K",        "L",         "M",          "N",        "O",
      "P",       "Q",        "R",      "S",        "T",         "U",          "V",        "W",
      "X",       "Y",        "Z",      "0",        "1",         "2",          "3",        "4",
      "5",       "6",        "7",      "8",        "9",         "Up",         "Down",     "Left",
      "Right",   "Space",    "Return", "Escape",   "Tab",       "Backspace",  "Delete",   "Insert",
      "Home",    "End",      "PageUp", "PageDown", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl",
      "LeftAlt", "RightAlt", "F1",     "F2",       "F3",        "F4",         "F5",       "F6",
      "F7",      "F8",       "F9",     "F10",      "F11",       "F12",        "Minus",    "Equals",
      "Comma",   "Period",   "Slash",  "Back"};
  // Catches a missing or extra name when Key changes, but not two names in the wrong order.
  static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == static_cast<size_t>(Key::COUNT));
  // COUNT and anything above it read as "None" instead of running past the table.
  return key < Key::COUNT ? NAMES[I(key)] : "None";
}

}  // namespace pv
