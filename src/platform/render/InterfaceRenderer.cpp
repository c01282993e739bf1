/*
 * Draws the painted user interface as runs of textured triangles in one pass over the viewport.
 * The constructor links the program and records the vertex layout; each Draw then has UIPainter
 * fill the list, brings the atlas texture up to date and goes through the runs in order. A run
 * without a sprite name reads the atlas, an "rt:" name goes to renderTextureLookup, and other
 * names go through Sprite, which loads a picture once and keeps it. The GL context has to be
 * current from construction to destruction.
 */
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
// Positions come in pixels from the bottom left and leave in clip space: on an 800 x 600 screen
// (400, 150) becomes (0, -0.5). The version line is missing here because Link puts the head in
// front.
const char* VS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec2 uUvScale;
uniform float uPremultiplied;  // 1: the colour is premultiplied here, 0: passed on straight
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uUvScale;
  vColor = vec4(aColor.rgb * (uPremultiplied > 0.5 ? aColor.a : 1.0), aColor.a);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// A premultiplied tint times a premultiplied texel is premultiplied again, and straight times
// straight stays straight, so one product serves both blends.
const char* FS = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace

// Colours and pictures are blended premultiplied (one, one minus source alpha), the cheapest
// blend for a software rasteriser: the atlas reads its coverage into all four channels and the
// pictures are premultiplied when loaded. Render textures are drawn as they are, blended straight.
// Both ways are one program with a switch: a software rasteriser compiles the vertex stage of each
// program it draws with.
InterfaceRenderer::InterfaceRenderer(bool es) {
  std::string head =
      es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
  // Link has already logged the reason; no buffers are made in that case.
  if (!program.Link(head, VS, FS)) return;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Bound while the vertex array is, which therefore remembers it for glDrawElements.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        reinterpret_cast<void*>(offsetof(UIVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        reinterpret_cast<void*>(offsetof(UIVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the colour bytes from 0 to 255 onto 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                        reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
  // Only pictures loaded by Sprite are in this map; textures from renderTextureLookup are not
  // deleted here.
  for (auto& [name, id] : sprites) glDeleteTextures(1, &id);
  if (atlasTexture) glDeleteTextures(1, &atlasTexture);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
}

bool InterfaceRenderer::Program::Link(const std::string& head, const char* vs, const char* fs) {
  std::string log;
  // The head goes first because GLSL wants the version directive ahead of all other code.
  id = LinkProgram(head + vs, head + fs, log);
  if (!id) {
    Log::Errorf("render", "interface shader: ", log);
    return false;
  }
  uScreen = glGetUniformLocation(id, "uScreen");
  uUvScale = glGetUniformLocation(id, "uUvScale");
  uPremultiplied = glGetUniformLocation(id, "uPremultiplied");
  // glUniform1i writes to the program in use, so it is bound for a moment. Unit 0 matches the
  // glActiveTexture in Draw.
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "uTexture"), 0);
  glUseProgram(0);
  return true;
}

InterfaceRenderer::Program::~Program() {
  if (id) glDeleteProgram(id);
}

unsigned InterfaceRenderer::Sprite(const std::string& name) {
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
  // Multiplies each colour byte by alpha and leaves alpha itself alone, adding 127 to round: 200
  // at alpha 128 gives (25600 + 127) / 255 = 100, and at alpha 255 it stays 200.
  for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
    for (size_t k = 0; k < 3; ++k)
      img.pixels[i + k] = static_cast<uint8_t>((img.pixels[i + k] * img.pixels[i + 3] + 127) / 255);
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
    // Coverage of white, premultiplied: the one channel read as all four.
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
  }
  // Bound on each call, even when the version matches and nothing is uploaded.
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  if (atlas.Version() == atlasVersion) return;
  atlasVersion = atlas.Version();
  atlasWidth = atlas.Width();
  atlasHeight = atlas.Height();
  // One byte per pixel makes rows of any length: under the default alignment of 4, GL would take a
  // row of 510 bytes to be 512 long and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth, atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.Pixels().data());
}

void InterfaceRenderer::Draw(int width, int height) {
  if (!IsReady()) return;
  UITree::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  UIPainter::Paint(list);
  // With nothing painted the GL state is left untouched.
  if (list.indices.empty()) return;
  // Comes after Paint, so that whatever painting adds to the atlas is on the GPU before a run
  // reads it.
  UploadAtlas();
  glViewport(0, 0, width, height);
  // Order comes from the list alone: a later run covers an earlier one.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glUseProgram(program.id);
  glUniform2f(program.uScreen, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // New storage each frame lets the driver keep the old one for as long as it still draws from it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  int straight = -1;  // whether the last run drew a render texture, -1 before the first
  for (const UIDrawList::Run& run : list.runs) {
    if (run.indexCount == 0) continue;
    const bool atlas = run.sprite.empty();
    unsigned target = !atlas && renderTextureLookup && run.sprite.rfind("rt:", 0) == 0
                          ? renderTextureLookup(run.sprite)
                          : 0;
    // The starting -1 equals neither false nor true, so the first run drawn sets uniform and
    // blend; after that they change only when the kind of run does.
    if (straight != (target != 0)) {
      straight = target != 0;
      glUniform1f(program.uPremultiplied, straight ? 0.0f : 1.0f);
      if (straight)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindTexture(GL_TEXTURE_2D, atlas ? atlasTexture : target ? target : Sprite(run.sprite));
    // Atlas runs carry texture coordinates in atlas pixels: u = 128 in an atlas 512 wide becomes
    // 0.25. Pictures and render textures already use 0 to 1.
    if (atlas)
      glUniform2f(program.uUvScale, 1.0f / static_cast<float>(atlasWidth),
                  1.0f / static_cast<float>(atlasHeight));
    else
      glUniform2f(program.uUvScale, 1, 1);
    // firstIndex counts indices while GL wants a byte offset: index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // A closed depth mask also stops glClear from clearing depth, so it must be open again before
  // the next frame.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace pv
