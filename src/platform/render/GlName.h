#pragma once
// One OpenGL object name, deleted when its holder goes: moving hands it over, copying does not
// exist, so no two holders ever delete the same name. The context must be current.
#include <epoxy/gl.h>

#include <utility>

namespace pv {

enum class GlKind { BUFFER, VERTEX_ARRAY, TEXTURE, FRAMEBUFFER, RENDERBUFFER, PROGRAM, PIPELINE };

template <GlKind K>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name(name) {}
  GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      Reset();
      name = std::exchange(other.name, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  ~GlName() { Reset(); }

  operator GLuint() const { return name; }
  // Where glGen* writes a new name (the old one is deleted first).
  GLuint* Out() {
    Reset();
    return &name;
  }
  void Reset() {
    if (!name) return;
    if constexpr (K == GlKind::BUFFER) glDeleteBuffers(1, &name);
    if constexpr (K == GlKind::VERTEX_ARRAY) glDeleteVertexArrays(1, &name);
    if constexpr (K == GlKind::TEXTURE) glDeleteTextures(1, &name);
    if constexpr (K == GlKind::FRAMEBUFFER) glDeleteFramebuffers(1, &name);
    if constexpr (K == GlKind::RENDERBUFFER) glDeleteRenderbuffers(1, &name);
    if constexpr (K == GlKind::PROGRAM) glDeleteProgram(name);
    if constexpr (K == GlKind::PIPELINE) glDeleteProgramPipelines(1, &name);
    name = 0;
  }

 private:
  GLuint name = 0;
};

using GlBuffer = GlName<GlKind::BUFFER>;
using GlVertexArray = GlName<GlKind::VERTEX_ARRAY>;
using GlTexture = GlName<GlKind::TEXTURE>;
using GlFramebuffer = GlName<GlKind::FRAMEBUFFER>;
using GlRenderbuffer = GlName<GlKind::RENDERBUFFER>;
using GlProgram = GlName<GlKind::PROGRAM>;
using GlPipeline = GlName<GlKind::PIPELINE>;

}  // namespace pv
