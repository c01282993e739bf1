/*
 * Keeps a process-wide registry of render textures by name, so a camera and a material that use
 * one name share one object.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <map>

namespace pv {

namespace {
std::map<std::string, std::shared_ptr<RenderTexture>>& Textures() {
  static std::map<std::string, std::shared_ptr<RenderTexture>> textures;
  return textures;
}
}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::Create(const std::string& name, int width, int height) {
  auto& rt = Textures()[name];
  if (!rt) {
    rt = std::make_shared<RenderTexture>();
    rt->name = name;
  }
  width = std::clamp(width, 1, MAX_SIDE);
  height = std::clamp(height, 1, MAX_SIDE);
  // A new entry starts at 0 by 0 and the sides are at least 1, so its version becomes 1 here; the
  // same size again leaves it alone.
  if (rt->width != width || rt->height != height) {
    rt->width = width;
    rt->height = height;
    ++rt->version;
  }
  return rt;
}

std::shared_ptr<RenderTexture> RenderTexture::Find(const std::string& name) {
  auto it = Textures().find(name);
  return it == Textures().end() ? nullptr : it->second;
}

void RenderTexture::Release(const std::string& name) {
  Textures().erase(name);
}

}  // namespace pv
