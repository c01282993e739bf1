#pragma once
// A sound: mono or stereo float samples at a sample rate. Clips are shared and never change once
// made, so components hold them by shared pointer.
//
// In scene and template files a clip field holds a clip name (see AudioClips) or null.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace pv {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(AudioClip&&) = default;
  AudioClip& operator=(AudioClip&&) = default;
  // Not copied: a copy would share the pending fill but not the samples it makes.
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;
  int frequency = 22050;  // samples per second and channel
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1; read them through Samples()

  // Seconds of sound; 0 for an empty clip.
  float Length() const;
  size_t FrameCount() const;

  // The samples, made first if the clip was given a Fill (safe from the mixing thread too).
  const std::vector<float>& Samples() const;
  // Sizes the clip to `frames` now and leaves its samples to `fill` (given them zeroed) until they
  // are first read: the built-in clips are synthesised only when something plays them, so a silent
  // run never pays for them.
  void Fill(size_t frames, std::function<void(std::vector<float>&)> fill);

 private:
  struct Pending {
    std::once_flag once;
    size_t frames = 0;
    std::function<void(std::vector<float>&)> fill;
  };
  std::shared_ptr<Pending> pending;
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
