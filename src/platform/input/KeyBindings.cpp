#include "platform/input/KeyBindings.h"

#include <memory>

#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace pv {

namespace {
using K = Input::Key;
using A = KeyBindings::Action;
std::unique_ptr<KeyBindings> instance;

std::string PrefsKey(A action) {
  return std::string(KeyBindings::PREFS_PREFIX) + KeyBindings::ActionName(action);
}
}  // namespace

KeyBindings::KeyBindings() {
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = Defaults(static_cast<A>(i));
}

KeyBindings& KeyBindings::Instance() {
  if (!instance) {
    instance.reset(new KeyBindings());
    instance->Load(PreferenceStore::Instance());
  }
  return *instance;
}

void KeyBindings::Reset() {
  instance.reset();
}

KeyBindings::Keys KeyBindings::Defaults(Action action) {
  switch (action) {
    case A::THROTTLE:
      return {K::UP, K::W};
    case A::BRAKE:
      return {K::DOWN, K::S};
    case A::STEER_LEFT:
      return {K::LEFT, K::A};
    case A::STEER_RIGHT:
      return {K::RIGHT, K::D};
    case A::HANDBRAKE:
      return {K::SPACE, K::NONE};
    // Shift and Ctrl: Q and E are the blinkers.
    case A::GEAR_UP:
      return {K::LSHIFT, K::NONE};
    case A::GEAR_DOWN:
      return {K::LCTRL, K::NONE};
    case A::NEUTRAL:
      return {K::N, K::NONE};
    case A::REVERSE:
      return {K::R, K::NONE};
    case A::BLINKER_LEFT:
      return {K::Q, K::NONE};
    case A::BLINKER_RIGHT:
      return {K::E, K::NONE};
    case A::SEAT_BELT:
      return {K::B, K::NONE};
    case A::CAMERA:
      return {K::C, K::NONE};
    case A::PAUSE:
      return {K::P, K::ESCAPE};
    case A::COUNT:
      break;
  }
  return {K::NONE, K::NONE};
}

const char* KeyBindings::ActionName(Action action) {
  static constexpr const char* NAMES[] = {
      "THROTTLE", "BRAKE",   "STEER_LEFT",   "STEER_RIGHT",   "HANDBRAKE", "GEAR_UP", "GEAR_DOWN",
      "NEUTRAL",  "REVERSE", "BLINKER_LEFT", "BLINKER_RIGHT", "SEAT_BELT", "CAMERA",  "PAUSE"};
  static_assert(std::size(NAMES) == static_cast<size_t>(A::COUNT));
  size_t i = static_cast<size_t>(action);
  return i < std::size(NAMES) ? NAMES[i] : "";
}

Input::Key KeyBindings::KeyFromName(std::string_view name) {
  for (int k = 0; k < static_cast<int>(K::COUNT); ++k)
    if (name == Input::KeyName(static_cast<K>(k))) return static_cast<K>(k);
  return K::NONE;
}

void KeyBindings::Set(Action action, const Keys& k) {
  size_t i = static_cast<size_t>(action);
  if (i >= keys.size()) return;
  keys[i] = k;
  PreferenceStore::Instance().SetString(PrefsKey(action),
                                        std::string(Input::KeyName(k[0])) + "," + Input::KeyName(k[1]));
}

void KeyBindings::Load(const PreferenceStore& store) {
  for (size_t i = 0; i < keys.size(); ++i) {
    const A action = static_cast<A>(i);
    const std::string key = PrefsKey(action);
    if (!store.HasKey(key)) continue;
    const std::string value = store.GetString(key);
    const size_t comma = value.find(',');
    const std::string first = value.substr(0, comma),
                      second = comma == std::string::npos ? "None" : value.substr(comma + 1);
    Keys k{KeyFromName(first), KeyFromName(second)};
    bool valid = (k[0] != K::NONE || first == "None") && (k[1] != K::NONE || second == "None");
    if (!valid) {
      Log::Warningf("input", "stored keys \"", value, "\" for ", ActionName(action),
                    " not understood; defaults kept");
      continue;
    }
    keys[i] = k;
  }
}

bool KeyBindings::Held(Action action) const {
  for (K k : Get(action))
    if (k != K::NONE && Input::GetKey(k)) return true;
  return false;
}

bool KeyBindings::Pressed(Action action) const {
  for (K k : Get(action))
    if (k != K::NONE && Input::GetKeyDown(k)) return true;
  return false;
}

}  // namespace pv
