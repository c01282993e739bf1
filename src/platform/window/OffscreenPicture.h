#pragma once
// An off-screen picture of whatever the engine draws: an EGL context, a renderer drawing into a
// framebuffer of the asked size every frame, and the last frame written as a PNG. Used by
// --screenshot, alone or with --play (the last frame of the drive).
#include <memory>
#include <string>

namespace pv {

class Engine;

class OffscreenPicture {
 public:
  // Starts making the context and the renderer (the GL driver's start, the first shaders, the
  // framebuffer: 50-70 ms) on a thread of its own, so that the game can open its store, load and
  // start its scene meanwhile. The first frame drawn waits for it.
  static std::unique_ptr<OffscreenPicture> Start(int width, int height);
  // Start, and Attach to `engine`.
  static std::unique_ptr<OffscreenPicture> Open(Engine& engine, int width, int height);

  // Adds the drawing to the engine's frames, where its renderer would go; once. When there turns
  // out to be no off-screen OpenGL, the first frame logs it and asks the engine to quit.
  void Attach(Engine& engine);

  // Writes the last frame of `what`; false (logged) when there was no off-screen OpenGL, the frame
  // showed neither a camera's picture nor any interface, or the file could not be written.
  // `detail` goes into the summary line after `what` ("60 frames").
  bool Write(const std::string& file, const std::string& what, const std::string& detail = "") const;

 private:
  class Drawing;
  struct Built;

  OffscreenPicture() = default;

  std::shared_ptr<Built> built;  // shared with the engine's frames once attached
};

}  // namespace pv
