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
  // For a process about to end without tearing its objects down: lets the driver finish the
  // shader-cache writes it still has queued, which an exit would drop. It closes the display of the
  // context current on this thread (about 10 ms: the driver's threads and compiler go too), so it
  // does so only while Mesa's disk cache is on. No GL call may follow.
  static void FinishDriverWrites();
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool IsEs() const { return es; }
  // Current on the calling thread; a context is current on one thread at a time, so the thread
  // that had it releases it first.
  void MakeCurrent();
  void ReleaseCurrent();

 private:
  EglContext() = default;
  void* display = nullptr;
  void* context = nullptr;
  bool es = false;
};

}  // namespace pv
