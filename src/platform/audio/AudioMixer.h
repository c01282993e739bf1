#pragma once
// Mixes the voices of one frame into interleaved stereo floats. Each voice is given at its play
// position after the frame, so the frame covers the `frames / rate x pitch` seconds before it.
// Mono clips play on both sides; samples are read with linear interpolation (pitch resamples);
// looping voices wrap, others end with their clip; the sum is clipped to -1..1. Positional
// placement is not applied yet: every voice plays flat.
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace pv {

class AudioMixer {
 public:
  // Writes `frames` stereo frames (2 x frames floats) into `out`, replacing its contents.
  static void Mix(const std::vector<AudioVoice>& voices, int frames, int rate, std::vector<float>& out);
};

}  // namespace pv
