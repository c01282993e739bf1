#pragma once
// The ears of the scene (one, on the active camera), and the global audio switches: a pause that
// freezes all game audio, and a master volume. The switches belong to the engine's audio system;
// setting one adds the system to the current engine when it has none.
#include "platform/scene/Component.h"

namespace pv {

class AudioListener : public Component {
 public:
  // The most recently enabled live listener, or null.
  static AudioListener* Active();
  void OnEnable() override;
  void OnDisable() override;

  static void SetPause(bool paused);
  static bool IsPaused();
  static void SetVolume(float volume);  // 0..1
  static float Volume();
};

}  // namespace pv
