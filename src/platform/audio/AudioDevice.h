#pragma once
// Where mixed sound goes. The game talks to sources only; the system gives the device what plays
// each frame. Headless runs and machines without sound use the silent device.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

namespace pv {

struct AudioVoice {
  const AudioClip* clip = nullptr;
  float time = 0;    // play position, seconds
  float volume = 1;  // source volume x one-shot scale x master volume
  float pitch = 1;
  bool loop = false;
  Vector3 position{0};
  float spatialBlend = 0;
};

// Where the ears are: position and the unit vector to their right (world).
struct AudioEars {
  Vector3 position{0};
  Vector3 right{1, 0, 0};
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* Name() const = 0;
  // Whether the device mixes by where voices and ears are; for one that does not, the system
  // reads no positions (the voices then carry the origin).
  virtual bool UsesPositions() const { return true; }
  // The voices that sound this frame, after the system advanced them by dt seconds.
  virtual void Submit(const std::vector<AudioVoice>& voices, const AudioEars& ears, float dt) = 0;
};

class SilentAudioDevice : public AudioDevice {
 public:
  const char* Name() const override { return "silent"; }
  bool UsesPositions() const override { return false; }
  void Submit(const std::vector<AudioVoice>& voices, const AudioEars&, float) override {
    lastVoiceCount = voices.size();
  }
  size_t lastVoiceCount = 0;
};

}  // namespace pv
