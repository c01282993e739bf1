#include "platform/render/InterfaceRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/ShaderProgram.h"
#include "platform/scene/Assets.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UITree.h"

namespace pv {

namespace {
const char* VS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uUvScale;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* FS = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uAlphaOnly ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace

InterfaceRenderer::InterfaceRenderer(bool es) {
  std::string head =
      es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
  std::string log;
  program = LinkProgram(head + VS, head + FS, log);
  if (!program) Log::Errorf("render", "interface shader: ", log);
  if (!program) return;
  uScreen = glGetUniformLocation(program, "uScreen");
  uUvScale = glGetUniformLocation(program, "uUvScale");
  uAlphaOnly = glGetUniformLocation(program, "uAlphaOnly");
  uTexture = glGetUniformLocation(program, "uTexture");
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        reinterpret_cast<void*>(offsetof(UIVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        reinterpret_cast<void*>(offsetof(UIVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                        reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
  for (auto& [name, id] : sprites) glDeleteTextures(1, &id);
  if (atlasTexture) glDeleteTextures(1, &atlasTexture);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  if (program) glDeleteProgram(program);
}

unsigned InterfaceRenderer::Sprite(const std::string& name) {
  if (name.rfind("rt:", 0) == 0) {
    unsigned id = renderTextureLookup ? renderTextureLookup(name) : 0;
    if (id) return id;
  }
  auto it = sprites.find(name);
  if (it != sprites.end()) return it->second;
  PixelImage img;
  if (Engine::Current()) {
    if (auto path = Engine::Current()->GetAssets().Resolve(name))
      PixelImage::ReadPng(*path, img);
    else
      Log::Warningf("render", "no interface picture \"", name, "\"");
  }
  if (img.Empty()) img = PixelImage(1, 1, Color::White());  // a missing picture draws plain
  img.FlipVertically();                                     // v = 0 is the bottom of a quad
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  sprites[name] = id;
  return id;
}

void InterfaceRenderer::UploadAtlas() {
  const UIAtlas& atlas = UIAtlas::Get();
  if (!atlasTexture) {
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Glyphs land on whole pixels and the shapes are drawn near their size: no filtering needed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  if (atlas.Version() == atlasVersion) return;
  atlasVersion = atlas.Version();
  atlasWidth = atlas.Width();
  atlasHeight = atlas.Height();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth, atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.Pixels().data());
}

void InterfaceRenderer::Draw(int width, int height) {
  if (!program) return;
  UITree::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  UIPainter::Paint(list);
  if (list.indices.empty()) return;
  UploadAtlas();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program);
  glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  for (const UIDrawList::Run& run : list.runs) {
    if (run.indexCount == 0) continue;
    const bool atlas = run.sprite.empty();
    glBindTexture(GL_TEXTURE_2D, atlas ? atlasTexture : Sprite(run.sprite));
    glUniform1i(uAlphaOnly, atlas ? 1 : 0);
    if (atlas)
      glUniform2f(uUvScale, 1.0f / static_cast<float>(atlasWidth), 1.0f / static_cast<float>(atlasHeight));
    else
      glUniform2f(uUvScale, 1, 1);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace pv
