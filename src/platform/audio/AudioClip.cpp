/*
 * Answers for a clip's size and samples, whether they are stored directly or made later by a fill,
 * and reads clip fields from JSON. Fill fixes the frame count at once, so Length and FrameCount
 * never trigger the synthesis; the first call to Samples does.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

#include "platform/audio/AudioClips.h"

namespace pv {

float AudioClip::Length() const {
  if (frequency <= 0) return 0;
  return static_cast<float>(FrameCount()) / static_cast<float>(frequency);
}

size_t AudioClip::FrameCount() const {
  if (channels <= 0) return 0;
  return pending ? pending->frames : samples.size() / static_cast<size_t>(channels);
}

const std::vector<float>& AudioClip::Samples() const {
  if (pending) {
    // Threads that arrive during the first fill wait here until it is complete.
    std::call_once(pending->once, [this] {
      // Every clip is made as a non-const object and only shared as const afterwards.
      auto& out = const_cast<std::vector<float>&>(samples);
      out.assign(pending->frames * static_cast<size_t>(std::max(channels, 1)), 0.0f);
      pending->fill(out);
    });
  }
  return samples;
}

void AudioClip::Fill(size_t frames, std::function<void(std::vector<float>&)> fill) {
  samples.clear();
  // A new Pending brings an unused once_flag; reusing the old one would skip the new fill.
  pending = std::make_shared<Pending>();
  pending->frames = frames;
  pending->fill = std::move(fill);
}

namespace detail {
bool ReadClip(const nlohmann::json& j, AudioClipRef& out, FieldContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a clip name or null");
  const std::string name = j.get<std::string>();
  if (!AudioClips::Exists(name)) return ctx.Fail("no audio clip \"" + name + "\"");
  out = AudioClips::Load(name);
  return true;
}
}  // namespace detail

}  // namespace pv
