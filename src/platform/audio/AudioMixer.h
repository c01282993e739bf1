#pragma once
// Mixes the voices of one frame into interleaved stereo floats. Each voice is given at its play
// position after the frame, so the frame covers the `frames / rate x pitch` seconds before it.
// Mono clips play on both sides; samples are read with linear interpolation (pitch resamples);
// looping voices wrap, others end with their clip; the sum is clipped to -1..1.
// Positional voices (spatialBlend > 0) fade with distance beyond MIN_DISTANCE (gain
// MIN_DISTANCE / distance) and pan towards the side they are on, blended with the flat sound by
// spatialBlend.
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace pv {

class AudioMixer {
 public:
  static constexpr float MIN_DISTANCE = 5.0f;  // world units heard at full volume

  // Writes `frames` stereo frames (2 x frames floats) into `out`, replacing its contents.
  static void Mix(const std::vector<AudioVoice>& voices, const AudioEars& ears, int frames, int rate,
                  std::vector<float>& out);
  // Left and right gains of a voice heard by the ears.
  static std::pair<float, float> Gains(const AudioVoice& voice, const AudioEars& ears);
};

}  // namespace pv
