#pragma once
// The keyboard's driving and game keys in one table the player can remap: two keys per action,
// kept in the preference store as "keys_<ACTION>" = "<key>,<key>" (names of Input::KeyName; "None"
// for an empty slot). A stored entry that does not parse leaves that action at its defaults.
#include <array>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace pv {

class PreferenceStore;

class KeyBindings {
 public:
  enum class Action {
    THROTTLE,
    BRAKE,
    STEER_LEFT,
    STEER_RIGHT,
    HANDBRAKE,
    GEAR_UP,
    GEAR_DOWN,
    NEUTRAL,
    REVERSE,
    BLINKER_LEFT,
    BLINKER_RIGHT,
    SEAT_BELT,
    CAMERA,
    SLOW_MOTION,  // held, a camera that offers it runs the game slower
    PAUSE,
    LOOK_BACK,     // held, the chase view looks backwards
    WALK_FORWARD,  // on foot
    WALK_BACK,
    WALK_LEFT,
    WALK_RIGHT,
    ENTER_EXIT,  // on foot: get into the car in reach; in the car: get out
    COUNT
  };
  using Keys = std::array<Input::Key, 2>;
  static constexpr const char* PREFS_PREFIX = "keys_";

  // The table of this run: the defaults, then what the store holds (read on first use).
  static KeyBindings& Instance();
  static void Reset();

  static Keys Defaults(Action action);
  static const char* ActionName(Action action);
  // The key of a name as Input::KeyName writes it ("Up", "Space", "Q"); NONE when unknown.
  static Input::Key KeyFromName(std::string_view name);

  const Keys& Get(Action action) const { return keys[static_cast<size_t>(action)]; }
  // Remaps and stores (the caller flushes the store).
  void Set(Action action, const Keys& k);
  void Load(const PreferenceStore& store);

  // Either key of the action is held / went down this frame.
  bool Held(Action action) const;
  bool Pressed(Action action) const;
  bool Released(Action action) const;

 private:
  KeyBindings();
  std::array<Keys, static_cast<size_t>(Action::COUNT)> keys{};
};

}  // namespace pv
