/*
 * Makes GL objects when a draw first asks for them and keeps them: meshes by address, textures and
 * render targets by name. Upload and Target compare a stored version with the source's and renew
 * what differs, while a named picture stays as first loaded. Upload also stamps the frame on a
 * mesh, and CollectGarbage reads that stamp to free idle ones. Returned pointers belong to the
 * caches: a mesh's lasts until it is collected, a target's until it is collected or rebuilt.
 */
#include "platform/render/GpuResources.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/DrawnTexture.h"
#include "platform/render/Mesh.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderTexture.h"

namespace pv {

namespace {

// The gap has to exceed this: a mesh last used in frame 100 survives the collection of frame 700
// and goes in frame 701.
constexpr uint64_t GARBAGE_AFTER_FRAMES = 600;

// The built-in pictures by name, else one drawn in code, else a PNG of the asset folders (empty
// when there is none).
PixelImage LoadPicture(const std::string& name, bool& repeat, bool& nearest) {
  // These three are clamped, so filtering at an edge does not blend in texels from the opposite
  // side.
  repeat = name != "circle" && name != "blob" && name != "font";
  nearest = name == "font";  // crisp pixels
  if (name == "checker") return images::Checker(64, 8, {0.9f, 0.9f, 0.9f, 1}, {0.6f, 0.6f, 0.6f, 1});
  if (name == "circle") return images::Circle(64);
  if (name == "blob") return images::Blob(64);
  if (name == "windows") return images::Windows(64);  // as a texture on sprites; meshes draw it procedurally
  if (name == "noise") return images::Noise(64, 7, 0.18f);
  if (name == "font") return BitmapFont::Atlas();
  if (name == "white") return PixelImage(1, 1, Color::White());
  // A registered drawing comes before a file of the same name, but cannot replace a built-in one.
  if (const DrawnTexture::Draw* draw = DrawnTexture::Find(name)) {
    repeat = false;
    return (*draw)();
  }
  PixelImage img;
  // Without a running engine there are no asset folders to search, and the empty image goes back
  // with no warning.
  if (Engine::Current()) {
    if (auto path = Engine::Current()->GetAssets().Resolve(name))
      PixelImage::ReadPng(*path, img);
    else
      Log::Warningf("render", "no texture \"", name, "\"");
  }
  return img;
}

}  // namespace

// Leaves the new framebuffer bound, which Target relies on for the first clear.
bool GpuTarget::Create(int w, int h) {
  width = w, height = h;
  glGenTextures(1, color.Out());
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, so the filter must be one without mipmaps; GL's default would make the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, depth.Out());
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, fbo.Out());
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Only the id is copied and texture.own stays empty, so the name is deleted once, by color.
  texture.id = color;
  return ok;
}

GpuResources::GpuResources() {
  glGenBuffers(1, instanceBuffer.Out());
}

GpuResources::~GpuResources() = default;

GpuMesh* GpuResources::Upload(const Mesh& mesh, uint64_t frame) {
  auto& slot = meshes[&mesh];
  if (!slot) slot = std::make_unique<GpuMesh>();
  GpuMesh& g = *slot;
  g.lastUsed = frame;
  // The key is an address, which a new mesh may take over from a destroyed one; comparing uid as
  // well as version keeps it from drawing the old one's buffers.
  if (g.uid == mesh.uid && g.version == mesh.version) return &g;
  g.uid = mesh.uid;
  g.version = mesh.version;
  if (!g.vao) {
    glGenVertexArrays(1, g.vao.Out());
    glGenBuffers(1, g.vbo.Out());
    glGenBuffers(1, g.ibo.Out());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The vertex array remembers this binding, so a later upload reaches the index buffer by
    // binding the vertex array alone. It does not remember GL_ARRAY_BUFFER, which is why vbo is
    // bound again before its data goes up.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Per-instance attributes read from the shared instance buffer; pointers are set per draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint a = 4; a <= 9; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  } else {
    glBindVertexArray(g.vao);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<int>(mesh.indices.size());
  g.vertexCount = mesh.vertices.size();
  // Unbound so that an index buffer bound later by other code does not end up in this mesh's
  // vertex array.
  glBindVertexArray(0);
  return &g;
}

GpuTexture* GpuResources::Texture(const std::string& name) {
  if (name.empty()) return nullptr;
  // Render textures are looked up on each call and stay out of the textures map, since their
  // target may be rebuilt or die: "rt:mirror" finds the render texture "mirror".
  if (name.rfind("rt:", 0) == 0) {
    auto rt = RenderTexture::Find(name.substr(3));
    return rt ? &Target(rt)->texture : nullptr;
  }
  // A missing picture is cached as its white pixel too, so the search and the warning happen once
  // per name.
  auto it = textures.find(name);
  if (it != textures.end()) return it->second.get();
  bool repeat = true, nearest = false;
  PixelImage img = LoadPicture(name, repeat, nearest);
  auto tex = std::make_unique<GpuTexture>();
  if (img.Empty()) img = PixelImage(1, 1, Color::White());  // a missing picture draws plain
  img.FlipVertically();                                     // row 0 of an image is its top: v = 1
  glGenTextures(1, tex->own.Out());
  tex->id = tex->own;
  glBindTexture(GL_TEXTURE_2D, tex->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.pixels.data());
  // The mipmaps are made here, not by glGenerateMipmap: a software rasteriser makes them with
  // blit shaders it first has to compile, tens of milliseconds of the first frame.
  for (int level = 1; img.width > 1 || img.height > 1; ++level) {
    // A mipmap filter needs the whole chain down to 1 x 1: a 64 x 64 picture gets levels 1 to 6.
    img = img.HalfSize();
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.pixels.data());
  }
  // Bilinear from the nearest mip level: trilinear costs a software rasteriser twice the fetches.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  // The texture lives on the heap, so this pointer outlasts both the move and a rehash of the map.
  GpuTexture* out = tex.get();
  textures[name] = std::move(tex);
  return out;
}

GpuTarget* GpuResources::Target(const std::shared_ptr<RenderTexture>& rt) {
  auto& slot = targets[rt->name];
  // The name alone is not enough: another render texture may have taken it. An expired owner locks
  // to null and so differs from rt as well.
  if (!slot || slot->owner.lock() != rt || slot->version != rt->version) {
    // Texture can lead here while another framebuffer is being drawn to, so its binding and
    // scissor test are put back afterwards. With the scissor left on, the clear would reach only
    // part of the target.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    slot = std::make_unique<GpuTarget>();
    if (!slot->Create(rt->width, rt->height))
      Log::Errorf("render", "render texture \"", rt->name, "\" incomplete");
    slot->version = rt->version;
    slot->owner = rt;
    // A fresh target starts clear, so a read before the first draw is defined.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  }
  return slot.get();
}

GpuTarget* GpuResources::FindTarget(const std::string& name, const std::shared_ptr<RenderTexture>& rt) {
  auto it = targets.find(name);
  // Unlike Target this creates nothing, and a target left by an earlier render texture of the same
  // name counts as absent.
  if (it == targets.end() || it->second->owner.lock() != rt) return nullptr;
  return it->second.get();
}

void GpuResources::CollectGarbage(uint64_t frame) {
  // Meshes not drawn for a while (roads of an unloaded scene, old text) give their buffers back.
  for (auto it = meshes.begin(); it != meshes.end();) {
    // The difference is unsigned, so frame must not be behind the one last given to Upload: it
    // would wrap to a huge number and free a mesh in use.
    if (frame - it->second->lastUsed > GARBAGE_AFTER_FRAMES)
      it = meshes.erase(it);
    else
      ++it;
  }
  for (auto it = targets.begin(); it != targets.end();) {
    if (it->second->owner.expired())
      it = targets.erase(it);
    else
      ++it;
  }
}

void GpuResources::ReserveInstances(size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Doubling keeps slow growth from resizing each time: from 1000 bytes, a request for 1200 gives
  // 2000 and one for 5000 gives 5000. The capacity never shrinks.
  if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
  // Orphaned each camera: the rasteriser may still read the last one's instances.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace pv
