#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {
// One channel's sample at a fractional frame index, wrapping for loops; 0 outside the clip.
float SampleAt(const AudioClip& clip, double frame, int channel, bool loop) {
  const size_t count = clip.FrameCount();
  if (count == 0) return 0;
  if (loop) {
    frame = std::fmod(frame, static_cast<double>(count));
    if (frame < 0) frame += static_cast<double>(count);
  } else if (frame < 0 || frame >= static_cast<double>(count)) {
    return 0;
  }
  const size_t i0 = static_cast<size_t>(frame);
  size_t i1 = i0 + 1;
  if (i1 >= count) i1 = loop ? 0 : i0;
  const float t = static_cast<float>(frame - static_cast<double>(i0));
  const size_t ch = static_cast<size_t>(std::min(channel, clip.channels - 1));
  const size_t stride = static_cast<size_t>(clip.channels);
  return clip.samples[i0 * stride + ch] * (1 - t) + clip.samples[i1 * stride + ch] * t;
}
}  // namespace

void AudioMixer::Mix(const std::vector<AudioVoice>& voices, int frames, int rate, std::vector<float>& out) {
  out.assign(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
  if (frames <= 0 || rate <= 0) return;
  for (const AudioVoice& v : voices) {
    if (!v.clip || v.clip->frequency <= 0 || v.clip->channels <= 0 || v.volume <= 0) continue;
    const double step =
        static_cast<double>(v.pitch) * v.clip->frequency / rate;  // clip frames per output frame
    const double end = static_cast<double>(v.time) * v.clip->frequency;
    double frame = end - step * frames;
    if (!v.loop && frame < 0) frame = 0;  // a voice that started during this frame starts at its beginning
    for (int i = 0; i < frames; ++i, frame += step) {
      out[2 * static_cast<size_t>(i)] += v.volume * SampleAt(*v.clip, frame, 0, v.loop);
      out[2 * static_cast<size_t>(i) + 1] += v.volume * SampleAt(*v.clip, frame, 1, v.loop);
    }
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace pv
