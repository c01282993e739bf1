#include "platform/render/FrameFence.h"

#include <epoxy/gl.h>

namespace pv {

namespace {

constexpr GLuint64 WAIT_NANOSECONDS = 1'000'000'000;  // a hung driver must not hang the game

}  // namespace

FrameFence::~FrameFence() {
  if (previous) glDeleteSync(static_cast<GLsync>(previous));
}

void FrameFence::EndFrame() {
  GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (previous) {
    glClientWaitSync(static_cast<GLsync>(previous), 0, WAIT_NANOSECONDS);
    glDeleteSync(static_cast<GLsync>(previous));
  }
  previous = done;
}

}  // namespace pv
