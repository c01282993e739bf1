/*
 * Maps each action to two keys and answers whether the action is held, pressed or released by
 * asking Input about both. The first Instance call fills the table from Defaults and then lets
 * Load replace the actions the preference store has valid entries for. Set changes the table and
 * writes the same entry back to the store, in the form Load reads.
 */
#include "platform/input/KeyBindings.h"

#include <memory>

#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace pv {

namespace {
using K = Input::Key;
using A = KeyBindings::Action;
std::unique_ptr<KeyBindings> instance;

// BRAKE is stored under "keys_BRAKE". The action's name is part of the key, so renaming an action
// loses what players stored for it.
std::string PrefsKey(A action) {
  return std::string(KeyBindings::PREFS_PREFIX) + KeyBindings::ActionName(action);
}
}  // namespace

KeyBindings::KeyBindings() {
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = Defaults(static_cast<A>(i));
}

KeyBindings& KeyBindings::Instance() {
  if (!instance) {
    // The constructor is private, which std::make_unique could not call.
    instance.reset(new KeyBindings());
    instance->Load(PreferenceStore::Instance());
  }
  return *instance;
}

// The next Instance call builds a new table and reads the store again. References from earlier
// Instance calls dangle after this.
void KeyBindings::Reset() {
  instance.reset();
}

KeyBindings::Keys KeyBindings::Defaults(Action action) {
  // In the order of Action. Gears go on Shift and Ctrl: Q and E are the blinkers; B is the seat
  // belt, so looking back is V.
  static constexpr Keys DEFAULTS[] = {
      {K::UP, K::W},
      {K::DOWN, K::S},
      {K::LEFT, K::A},
      {K::RIGHT, K::D},
      {K::SPACE, K::NONE},
      {K::LSHIFT, K::NONE},
      {K::LCTRL, K::NONE},
      {K::N, K::NONE},
      {K::R, K::NONE},
      {K::Q, K::NONE},
      {K::E, K::NONE},
      {K::B, K::NONE},
      {K::C, K::NONE},
      {K::T, K::NONE},
      {K::P, K::ESCAPE},
      {K::V, K::NONE},
      // On foot the same keys walk; F gets in and out.
      {K::W, K::UP},
      {K::S, K::DOWN},
      {K::A, K::LEFT},
      {K::D, K::RIGHT},
      {K::F, K::NONE},
  };
  // Catches a missing or extra row, but not rows in the wrong order.
  static_assert(std::size(DEFAULTS) == static_cast<size_t>(A::COUNT));
  size_t i = static_cast<size_t>(action);
  return i < std::size(DEFAULTS) ? DEFAULTS[i] : Keys{K::NONE, K::NONE};
}

const char* KeyBindings::ActionName(Action action) {
  static constexpr const char* NAMES[] = {
      "THROTTLE", "BRAKE",     "STEER_LEFT",   "STEER_RIGHT",   "HANDBRAKE", "GEAR_UP",    "GEAR_DOWN",
      "NEUTRAL",  "REVERSE",   "BLINKER_LEFT", "BLINKER_RIGHT", "SEAT_BELT", "CAMERA",     "SLOW_MOTION",
      "PAUSE",    "LOOK_BACK", "WALK_FORWARD", "WALK_BACK",     "WALK_LEFT", "WALK_RIGHT", "ENTER_EXIT"};
  static_assert(std::size(NAMES) == static_cast<size_t>(A::COUNT));
  size_t i = static_cast<size_t>(action);
  return i < std::size(NAMES) ? NAMES[i] : "";
}

// The match is exact, including case. "None" and an unknown name both give NONE, so a caller that
// must tell them apart has to check the text, as Load does.
Input::Key KeyBindings::KeyFromName(std::string_view name) {
  for (int k = 0; k < static_cast<int>(K::COUNT); ++k)
    if (name == Input::KeyName(static_cast<K>(k))) return static_cast<K>(k);
  return K::NONE;
}

void KeyBindings::Set(Action action, const Keys& k) {
  size_t i = static_cast<size_t>(action);
  // COUNT or a value beyond it changes neither the table nor the store.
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
    // An entry without a comma is taken as the first key alone: "Space" reads like "Space,None".
    const size_t comma = value.find(',');
    const std::string first = value.substr(0, comma),
                      second = comma == std::string::npos ? "None" : value.substr(comma + 1);
    Keys k{KeyFromName(first), KeyFromName(second)};
    // NONE is accepted only where the text says "None". One bad name rejects the whole entry, so
    // "Up,Foo" does not leave the action half remapped.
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

// Looks at each key's own edge, so pressing the second key while the first is held reports another
// press.
bool KeyBindings::Pressed(Action action) const {
  for (K k : Get(action))
    if (k != K::NONE && Input::GetKeyDown(k)) return true;
  return false;
}

// True as soon as one key goes up, even if Held is still true through the other.
bool KeyBindings::Released(Action action) const {
  for (K k : Get(action))
    if (k != K::NONE && Input::GetKeyUp(k)) return true;
  return false;
}

}  // namespace pv
