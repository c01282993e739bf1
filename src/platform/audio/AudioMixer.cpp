#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace pv {

namespace {
// The left and right samples at a fractional frame index, wrapping for loops; 0 outside the clip.
// Mono clips give the same sample on both sides.
std::pair<float, float> SamplesAt(const AudioClip& clip, double frame, bool loop) {
  const size_t count = clip.FrameCount();
  if (count == 0) return {0, 0};
  if (loop) {
    frame = std::fmod(frame, static_cast<double>(count));
    if (frame < 0) frame += static_cast<double>(count);
  } else if (frame < 0 || frame >= static_cast<double>(count)) {
    return {0, 0};
  }
  const size_t i0 = static_cast<size_t>(frame);
  size_t i1 = i0 + 1;
  if (i1 >= count) i1 = loop ? 0 : i0;
  const float t = static_cast<float>(frame - static_cast<double>(i0));
  const size_t stride = static_cast<size_t>(clip.channels);
  const std::vector<float>& samples = clip.Samples();
  auto at = [&](size_t ch) { return samples[i0 * stride + ch] * (1 - t) + samples[i1 * stride + ch] * t; };
  const float left = at(0);
  return {left, stride > 1 ? at(1) : left};
}
}  // namespace

std::pair<float, float> AudioMixer::Gains(const AudioVoice& v, const AudioEars& ears) {
  const float blend = math::Clamp01(v.spatialBlend);
  if (blend <= 0) return {v.volume, v.volume};
  const Vector3 offset = v.position - ears.position;
  const float distance = math::Magnitude(offset);
  const float fade = distance > MIN_DISTANCE ? MIN_DISTANCE / distance : 1.0f;
  // Pan from the side the voice is on (-1 full left .. +1 full right), equal power but capped
  // at 1, so a voice ahead plays at its volume on both sides and one to the side only on that side.
  const float pan = distance > 1e-4f ? math::Clamp(glm::dot(offset / distance, ears.right), -1, 1) : 0;
  const float angle = (pan + 1) * 0.25f * 3.14159265f;
  const float left = std::cos(angle) * 1.41421356f, right = std::sin(angle) * 1.41421356f;
  auto mixIn = [&](float spatial) {
    return v.volume * ((1 - blend) + blend * fade * std::min(1.0f, spatial));
  };
  return {mixIn(left), mixIn(right)};
}

void AudioMixer::Mix(const std::vector<AudioVoice>& voices, const AudioEars& ears, int frames, int rate,
                     std::vector<float>& out) {
  out.assign(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
  if (frames <= 0 || rate <= 0) return;
  for (const AudioVoice& v : voices) {
    if (!v.clip || v.clip->frequency <= 0 || v.clip->channels <= 0 || v.volume <= 0) continue;
    const double step =
        static_cast<double>(v.pitch) * v.clip->frequency / rate;  // clip frames per output frame
    const double end = static_cast<double>(v.time) * v.clip->frequency;
    double frame = end - step * frames;
    if (!v.loop && frame < 0) frame = 0;  // a voice that started during this frame starts at its beginning
    const auto [gainLeft, gainRight] = Gains(v, ears);
    for (int i = 0; i < frames; ++i, frame += step) {
      const auto [left, right] = SamplesAt(*v.clip, frame, v.loop);
      out[2 * static_cast<size_t>(i)] += gainLeft * left;
      out[2 * static_cast<size_t>(i) + 1] += gainRight * right;
    }
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace pv
