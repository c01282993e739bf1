#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioClips.h"

namespace pv {

float AudioClip::Length() const {
  if (frequency <= 0) return 0;
  return static_cast<float>(FrameCount()) / static_cast<float>(frequency);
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
