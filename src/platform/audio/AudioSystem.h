#pragma once
// The engine module of sound: advances every source once a frame by real time (the time scale
// does not slow sound; the global pause stops it), keeps the global pause and master volume, and
// feeds the device.
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/EngineModule.h"

namespace pv {

class AudioSystem : public EngineModule {
 public:
  // A silent device unless one is given.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);

  // The current engine's system, or null.
  static AudioSystem* Current();
  // The current engine's system, added when missing (not from inside an engine module's hook).
  static AudioSystem& Ensure();

  bool paused = false;
  float volume = 1;

  AudioDevice& Device() { return *device; }
  // Swaps the device (null: silence). The window opens the sound card after its first frame, so
  // a slow or missing one never holds up the first picture.
  void SetDevice(std::unique_ptr<AudioDevice> d);
  // One frame of dt seconds (OnAudio calls it with the frame's real time).
  void Step(float dt);
  void OnAudio() override;

 private:
  std::unique_ptr<AudioDevice> device;
  std::vector<AudioVoice> voices;
};

}  // namespace pv
