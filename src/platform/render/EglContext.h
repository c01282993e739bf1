#pragma once
// An OpenGL context without a window or display: EGL on Mesa's surfaceless platform, drawn into
// framebuffer objects. Used for headless pictures, tests and benchmarks.
#include <memory>
#include <string>

#include "platform/result/Result.h"

namespace pv {

class EglContext {
 public:
  // A current OpenGL 3.3 core context (or OpenGL ES 3.0 when `es`); never null on success.
  static Result<std::unique_ptr<EglContext>> Create(bool es);
  // Loads the GL driver and starts its surfaceless display, which stays so for the process (as a
  // context's does): a window opened later finds the driver's libraries already loaded. False if
  // there is no such display.
  static bool LoadDriver();
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool IsEs() const { return es; }
  void MakeCurrent();

 private:
  EglContext() = default;
  void* display = nullptr;
  void* context = nullptr;
  bool es = false;
};

}  // namespace pv
