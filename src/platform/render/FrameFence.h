#pragma once
// Keeps the GL at most one frame behind the CPU. A software rasteriser queues every flushed frame
// and gives each queued frame its own command and vertex memory; without a limit the queue grows
// whenever its threads fall behind, and the memory stays with the process afterwards.

namespace pv {

class FrameFence {
 public:
  FrameFence() = default;
  ~FrameFence();
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;

  // Ends the frame: flushes it to the GL, then waits until the frame before it is drawn.
  void EndFrame();

 private:
  void* previous = nullptr;  // GLsync of the frame before
};

}  // namespace pv
