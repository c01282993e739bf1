#pragma once
// An off-screen picture that a camera draws into (the minimap) and materials can show ("rt:NAME").
// Named, shared, CPU-side description; the renderer owns the GL framebuffer behind it.
#include <memory>
#include <string>

namespace pv {

class RenderTexture {
 public:
  static constexpr int MAX_SIDE = 4096;

  std::string name;
  int width = 0;
  int height = 0;
  unsigned version = 0;  // bumps on resize so the renderer rebuilds its framebuffer

  // Creates or resizes the named texture (sides clamped to 1..MAX_SIDE).
  static std::shared_ptr<RenderTexture> Create(const std::string& name, int width, int height);
  static std::shared_ptr<RenderTexture> Find(const std::string& name);
  static void Release(const std::string& name);
};

}  // namespace pv
