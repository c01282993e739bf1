#pragma once
// The sound card through SDL2: each frame the voices are mixed into stereo at 44.1 kHz and queued
// (no audio-thread callback, so nothing of the game's state is shared with another thread). The
// queue is kept about a tenth of a second ahead; a frame that finds it fuller is not mixed, so a
// stall never builds up latency.
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace pv {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int RATE = 44100;
  static constexpr float TARGET_SECONDS = 0.1f;  // audio kept queued ahead of the listener

  // The opened device, or null (with a warning) when there is no sound card or driver.
  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;

  const char* Name() const override { return "sdl"; }
  void Submit(const std::vector<AudioVoice>& voices, const AudioEars& ears, float dt) override;
  // Bytes waiting in the device's queue.
  unsigned QueuedBytes() const;

 private:
  explicit SdlAudioDevice(unsigned id) : device(id) {}
  unsigned device = 0;
  double pendingFrames = 0;  // fractions of a frame carried to the next submit
  std::vector<float> buffer;
};

}  // namespace pv
