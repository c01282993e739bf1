#pragma once
// A sound: mono or stereo float samples at a sample rate. Clips are shared and never change once
// made, so components hold them by shared pointer.
//
// In scene and template files a clip field holds a clip name (see AudioClips) or null.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace pv {

class AudioClip {
 public:
  std::string name;
  int frequency = 22050;  // samples per second and channel
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1

  // Seconds of sound; 0 for an empty clip.
  float Length() const;
  size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

namespace detail {
bool ReadClip(const nlohmann::json& j, AudioClipRef& out, FieldContext& ctx);
}

template <>
struct FieldCodec<AudioClipRef> {
  static bool Read(const nlohmann::json& j, AudioClipRef& out, FieldContext& ctx) {
    return detail::ReadClip(j, out, ctx);
  }
  static void Copy(const AudioClipRef& s, AudioClipRef& d, const CloneMap&) { d = s; }
};

}  // namespace pv
