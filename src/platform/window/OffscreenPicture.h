#pragma once
// An off-screen picture of whatever the engine draws: an EGL context, a renderer drawing into a
// framebuffer of the asked size every frame, and the last frame written as a PNG. Used by
// --screenshot, alone or with --play (the last frame of the drive).
#include <memory>
#include <string>

namespace pv {

class Engine;
class Renderer;

class OffscreenPicture {
 public:
  // Adds the renderer to the engine; null (logged) when there is no off-screen OpenGL.
  static std::unique_ptr<OffscreenPicture> Open(Engine& engine, int width, int height);

  // Writes the last frame of `what`; false (logged) when the frame showed neither a camera's
  // picture nor any interface, or the file could not be written.
  // `detail` goes into the summary line after `what` ("60 frames").
  bool Write(const std::string& file, const std::string& what, const std::string& detail = "") const;

 private:
  explicit OffscreenPicture(Renderer& r) : renderer(r) {}
  Renderer& renderer;
};

}  // namespace pv
