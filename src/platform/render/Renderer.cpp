#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawnTexture.h"
#include "platform/render/GlName.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shaders.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UITree.h"

namespace pv {

namespace {

struct Instance {
  float model[16];
  float color[4];
  float uv[4];
};
static_assert(sizeof(Instance) == 96);

enum BatchFlags : uint8_t { LIT = 1, BLENDED = 2, CUTOUT = 4, NO_CULL = 8, SKY = 16, WINDOWS = 32 };

constexpr uint64_t GARBAGE_AFTER_FRAMES = 600;
// Below this many pixels of projected radius a round mesh is drawn coarse, below the last not at all.
constexpr float LOW_DETAIL_PIXELS = 20.0f;
constexpr float TOO_SMALL_PIXELS = 1.5f;
constexpr float THIN_PIXELS = 0.3f;  // half the smallest side
constexpr size_t FLUSH_VERTICES = 3000;
// Solid boxes whose thinnest side spans at least this many pixels hide what is behind them; the
// biggest few of them on the picture are enough.
constexpr float OCCLUDER_PIXELS = 12.0f;
constexpr size_t MAX_OCCLUDERS = 48;
constexpr float TEXT_TOO_SMALL_PIXELS = 2.0f;  // glyph height

void ToFloats(const Color& c, float* out) {
  out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

// Frustum planes (a, b, c, d with inward normals) from a view-projection matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
  Vector4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
  std::array<Vector4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (auto& v : p) v /= glm::length(Vector3(v));
  return p;
}

// A unit dome round the camera whose vertex colours carry the sky gradient: a software rasteriser
// then only interpolates one colour per pixel of open sky.
void BuildSkyDome(Mesh& m, const RenderSettings& s) {
  static constexpr float ELEVATIONS[] = {-90, -20, -6, -2, 0, 2, 5, 10, 18, 30, 45, 65, 90};
  constexpr int SEGMENTS = 24;
  m.vertices.clear();
  m.indices.clear();
  auto colour = [&](float up) {
    Color top = s.skyTopColor, hor = s.skyHorizonColor, gr = s.skyGroundColor;
    float t = up >= 0 ? std::sqrt(up) : math::Clamp01(-up * 4);
    Color to = up >= 0 ? top : gr;
    return Color{hor.r + (to.r - hor.r) * t, hor.g + (to.g - hor.g) * t, hor.b + (to.b - hor.b) * t, 1};
  };
  const int rings = static_cast<int>(std::size(ELEVATIONS));
  for (int r = 0; r < rings; ++r) {
    float e = ELEVATIONS[r] * math::DEG2RAD;
    uint32_t c = PackColor(colour(std::sin(e)));
    for (int k = 0; k <= SEGMENTS; ++k) {
      float a = 2 * 3.14159265f * k / SEGMENTS;
      Vector3 p(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a));
      m.vertices.push_back({p, -p, {0, 0}, c});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int k = 0; k < SEGMENTS; ++k) {
      uint32_t a = r * (SEGMENTS + 1) + k, b = a + SEGMENTS + 1;
      m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  m.RecalculateBounds();
  ++m.version;
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& c, float r) {
  for (const auto& p : planes)
    if (glm::dot(Vector3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace

// The GPU objects below hold their names in GlName members: they move, they never copy.
struct Renderer::GpuMesh {
  GlVertexArray vao;
  GlBuffer vbo, ibo;
  GLsizei indexCount = 0;
  size_t vertexCount = 0;
  uint64_t uid = 0;
  uint32_t version = UINT32_MAX;
  uint64_t lastUsed = 0;
};

struct Renderer::GpuTexture {
  GLuint id = 0;  // what materials bind: the own texture, or a view of a target's colour
  GlTexture own;  // empty for a view
};

struct Renderer::GpuTarget {
  GlFramebuffer fbo;
  GlTexture color;
  GlRenderbuffer depth;
  int width = 0, height = 0;
  unsigned version = 0;
  std::weak_ptr<RenderTexture> owner;
  GpuTexture texture;  // view of `color` for materials ("rt:NAME")
  bool Create(int w, int h) {
    width = w, height = h;
    glGenTextures(1, color.Out());
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
    texture.id = color;
    return ok;
  }
};

struct Renderer::Batch {
  GpuMesh* mesh = nullptr;
  GpuTexture* texture = nullptr;
  uint8_t flags = 0;
  float sortDistance = 0;
  float maxRadius = 0;
  size_t bufferOffset = 0;
  std::vector<Instance> instances;
  std::vector<float> distances;  // of each instance from the camera
};

struct Renderer::Programs {
  struct Standard {
    GlProgram id;
    GLint viewProj, cameraPos, toLight, lightColor, ambient, lit, fog, fogColor, texture, pixels, cutout;
  };
  std::array<Standard, Shaders::VARIANT_COUNT> standard{};  // by variant bits
  std::array<bool, Shaders::VARIANT_COUNT> failed{};

  // Every variant, as a check that all of them build.
  bool Build(bool es, std::string& log) {
    for (unsigned v = 0; v < standard.size(); ++v)
      if (!BuildVariant(v, es, log)) return false;
    return true;
  }
  // A variant is built when first drawn with: a software rasteriser compiles each program it
  // draws with, so a scene pays only for the ones it uses.
  const Standard* Get(unsigned v, bool es) {
    if (!standard[v].id && !failed[v]) {
      std::string log;
      failed[v] = !BuildVariant(v, es, log);
      if (failed[v]) Log::Errorf("render", "shader variant ", v, " does not build: ", log);
    }
    return failed[v] ? nullptr : &standard[v];
  }
  bool BuildVariant(unsigned v, bool es, std::string& log) {
    using S = Shaders;
    auto& p = standard[v];
    p.id = GlProgram(LinkProgram(S::Source(S::Program::STANDARD, S::Stage::VERTEX, es, v),
                                 S::Source(S::Program::STANDARD, S::Stage::FRAGMENT, es, v), log));
    if (!p.id) return false;
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
    p.toLight = glGetUniformLocation(p.id, "uToLight");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.lit = glGetUniformLocation(p.id, "uLit");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.pixels = glGetUniformLocation(p.id, "uPixels");
    p.cutout = glGetUniformLocation(p.id, "uCutout");
    return true;
  }
};

struct Renderer::Frame {
  std::vector<Camera*> cameras;  // live ones, by depth
  Matrix4 viewProj{1};
  Vector3 cameraPos{0};
  Quaternion cameraRotation = math::Identity();
  std::array<Vector4, 6> planes{};
  Vector3 toLight{0, 1, 0};
  Color lightColor{1, 1, 1, 1};
  RenderSettings defaults;
  const RenderSettings* settings = nullptr;
  std::unordered_map<uint64_t, Batch*> index;
  std::vector<Batch*> opaque, blended;
  std::vector<uint32_t> order;  // room for sorting instances, kept from frame to frame
  std::vector<Instance> sorted;
};

Renderer::Renderer(bool es) : es(es) {
  programs = std::make_unique<Programs>();
  frameState = std::make_unique<Frame>();
  std::string log;
  ready = programs->BuildVariant(0, es, log);  // the rest when first drawn with
  if (!ready) Log::Errorf("render", "shaders do not build: ", log);
  ui = std::make_unique<InterfaceRenderer>(es);
  if (!ui->IsReady())
    ui.reset();
  else
    ui->renderTextureLookup = [this](const std::string& name) -> unsigned {
      GpuTexture* t = TextureByName(name);
      return t ? t->id : 0;
    };
  glGenBuffers(1, &instanceBuffer);
  Log::Infof("render", "OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Renderer::~Renderer() {
  meshes.clear();
  textures.clear();
  targets.clear();
  offscreen.reset();
  programs.reset();
  ui.reset();
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
}

Renderer* Renderer::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetModule<Renderer>() : nullptr;
}

bool Renderer::CompileAll(bool es, std::string& log) {
  Programs p;
  return p.Build(es, log);
}

void Renderer::SetScreen(int width, int height, unsigned framebuffer) {
  screenWidth = std::max(width, 1);
  screenHeight = std::max(height, 1);
  screenFramebuffer = framebuffer;
  Camera::SetScreenSize(screenWidth, screenHeight);
  UITree::SetScreenSize({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

void Renderer::UseOffscreenScreen(int width, int height) {
  offscreen = std::make_unique<GpuTarget>();
  if (!offscreen->Create(std::max(width, 1), std::max(height, 1)))
    Log::Error("render", "off-screen framebuffer incomplete");
  SetScreen(width, height, offscreen->fbo);
}

Renderer::GpuMesh* Renderer::Upload(const Mesh& mesh) {
  auto& slot = meshes[&mesh];
  if (!slot) slot = std::make_unique<GpuMesh>();
  GpuMesh& g = *slot;
  g.lastUsed = frameNumber;
  if (g.uid == mesh.uid && g.version == mesh.version) return &g;
  g.uid = mesh.uid;
  g.version = mesh.version;
  if (!g.vao) {
    glGenVertexArrays(1, g.vao.Out());
    glGenBuffers(1, g.vbo.Out());
    glGenBuffers(1, g.ibo.Out());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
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
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  g.vertexCount = mesh.vertices.size();
  glBindVertexArray(0);
  return &g;
}

Renderer::GpuTexture* Renderer::TextureByName(const std::string& name) {
  if (name.empty()) return nullptr;
  if (name.rfind("rt:", 0) == 0) {
    auto rt = RenderTexture::Find(name.substr(3));
    return rt ? &TargetFor(rt)->texture : nullptr;
  }
  auto it = textures.find(name);
  if (it != textures.end()) return it->second.get();
  PixelImage img;
  bool repeat = true, nearest = false;
  if (name == "checker")
    img = images::Checker(64, 8, {0.9f, 0.9f, 0.9f, 1}, {0.6f, 0.6f, 0.6f, 1});
  else if (name == "circle")
    img = images::Circle(64), repeat = false;
  else if (name == "blob")
    img = images::Blob(64), repeat = false;
  else if (name == "windows")
    img = images::Windows(64);  // as a texture on sprites; meshes draw it procedurally
  else if (name == "noise")
    img = images::Noise(64, 7, 0.18f);
  else if (name == "font")
    img = BitmapFont::Atlas(), repeat = false, nearest = true;  // crisp pixels
  else if (name == "white")
    img = PixelImage(1, 1, Color::White());
  else if (const DrawnTexture::Draw* draw = DrawnTexture::Find(name))
    img = (*draw)(), repeat = false;
  else if (Engine::Current()) {
    if (auto path = Engine::Current()->GetAssets().Resolve(name))
      PixelImage::ReadPng(*path, img);
    else
      Log::Warningf("render", "no texture \"", name, "\"");
  }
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
  GpuTexture* out = tex.get();
  textures[name] = std::move(tex);
  return out;
}

Renderer::GpuTarget* Renderer::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
  auto& slot = targets[rt->name];
  if (!slot || slot->owner.lock() != rt || slot->version != rt->version) {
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

void Renderer::RenderFrame() {
  ++frameNumber;
  stats = {};
  if (!ready) return;
  RenderWorld& world = RenderWorld::Get();
  Frame& frame = *frameState;
  std::vector<Camera*>& cams = frame.cameras;
  cams.clear();
  for (Camera* c : world.cameras)
    if (c->IsActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  frame.settings = &frame.defaults;
  for (RenderSettings* s : world.settings)
    if (s->IsActiveAndEnabled()) {
      frame.settings = s;
      break;
    }
  frame.toLight = -(math::Euler(50, -30, 0) * math::FORWARD);
  frame.lightColor = {0, 0, 0, 1};
  for (Light* l : world.lights)
    if (l->IsActiveAndEnabled()) {
      frame.toLight = -l->transform->Forward();
      frame.lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
      break;
    }
  if (cams.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, screenWidth, screenHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cams) RenderCamera(*c, frame);
  glBindVertexArray(0);
  if (ui) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    ui->Draw(screenWidth, screenHeight);
  }
  if (frameNumber % 120 == 0) CollectGarbage();
}

void Renderer::RenderCamera(Camera& cam, Frame& frame) {
  ++stats.cameras;
  int tw = screenWidth, th = screenHeight;
  GLuint fbo = screenFramebuffer;
  if (!cam.targetTexture.empty()) {
    auto rt = RenderTexture::Find(cam.targetTexture);
    if (!rt) return;
    GpuTarget* t = TargetFor(rt);
    fbo = t->fbo, tw = t->width, th = t->height;
  } else {
    ++stats.screenCameras;
  }
  int vx = static_cast<int>(cam.rect.x * tw), vy = static_cast<int>(cam.rect.y * th);
  int vw = std::max(1, static_cast<int>(cam.rect.z * tw)),
      vh = std::max(1, static_cast<int>(cam.rect.w * th));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const RenderSettings& rs = *frame.settings;
  switch (cam.clearFlags) {
    case Camera::ClearFlags::SKYBOX:
      glClearColor(rs.skyHorizonColor.r, rs.skyHorizonColor.g, rs.skyHorizonColor.b, 1);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::SOLID_COLOR:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                   cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::DEPTH:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::NOTHING:
      break;
  }

  frame.viewProj = cam.ProjectionMatrix(static_cast<float>(vw) / vh) * cam.ViewMatrix();
  frame.cameraPos = cam.transform->Position();
  frame.cameraRotation = cam.transform->Rotation();
  frame.planes = FrustumPlanes(frame.viewProj);
  for (auto& b : batchPool) {
    b->instances.clear();
    b->distances.clear();
  }
  frame.index.clear();
  frame.opaque.clear();
  frame.blended.clear();
  size_t poolUsed = 0;
  auto batchFor = [&](GpuMesh* mesh, GpuTexture* tex, uint8_t flags) -> Batch& {
    uint64_t key = (reinterpret_cast<uintptr_t>(mesh) * 31 + reinterpret_cast<uintptr_t>(tex)) * 16 + flags;
    auto it = frame.index.find(key);
    if (it != frame.index.end() && it->second->mesh == mesh && it->second->texture == tex &&
        it->second->flags == flags)
      return *it->second;
    if (poolUsed == batchPool.size()) batchPool.push_back(std::make_unique<Batch>());
    Batch* b = batchPool[poolUsed++].get();
    b->mesh = mesh, b->texture = tex, b->flags = flags, b->sortDistance = 0, b->maxRadius = 0;
    frame.index[key] = b;
    (flags & BLENDED ? frame.blended : frame.opaque).push_back(b);
    return *b;
  };
  auto push = [&](Batch& b, const Matrix4& model, const Color& color, Vector2 offset, Vector2 scale,
                  float distance = 0, float radius = 0) {
    b.distances.push_back(distance);
    b.maxRadius = std::max(b.maxRadius, radius);
    Instance& in = b.instances.emplace_back();
    std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
    ToFloats(color, in.color);
    in.uv[0] = offset.x, in.uv[1] = offset.y, in.uv[2] = scale.x, in.uv[3] = scale.y;
  };
  // Projected radius in pixels is radius * pixelScale / distance (or radius * pixelScale for an
  // orthographic camera).
  float pixelScale =
      cam.orthographic ? vh / (2.0f * std::max(cam.orthographicSize, 1e-3f))
                       : vh / (2.0f * std::tan(math::Clamp(cam.fieldOfView, 1, 179) * 0.5f * math::DEG2RAD));
  auto pixels = [&](const Vector3& centre, float radius) {
    if (cam.orthographic) return radius * pixelScale;
    return radius * pixelScale / std::max(math::Distance(centre, frame.cameraPos), 1e-3f);
  };
  // Past the end of the fog everything is fog colour, which the sky meets at the horizon.
  float fogCull = rs.fog && cam.clearFlags == Camera::ClearFlags::SKYBOX ? rs.fogEnd : -1;
  auto hidden = [&](const Vector3& centre, float radius, float distance) {
    if (fogCull > 0 && !cam.orthographic && distance - radius > fogCull) return true;
    return !SphereVisible(frame.planes, centre, radius);
  };
  auto hiddenAt = [&](const Vector3& centre, float radius) {
    return hidden(centre, radius, math::Distance(centre, frame.cameraPos));
  };
  uint32_t mask = static_cast<uint32_t>(cam.cullingMask);
  auto layerVisible = [mask](const GameObject* o) { return (mask >> (o->layer & 31)) & 1u; };

  RenderWorld& world = RenderWorld::Get();
  const bool occlusion = cam.occlusionCulling && !cam.orthographic;
  candidates.clear();
  occluders.clear();
  // The renderers, their objects and transforms lie all over the heap: fetching them ahead keeps
  // this loop from waiting on memory for each of thousands of mostly culled renderers.
  const size_t meshCount = world.meshes.size();
  for (size_t i = 0; i < meshCount; ++i) {
    if (i + 16 < meshCount) __builtin_prefetch(world.meshes[i + 16]);
    if (i + 8 < meshCount) {
      const MeshRenderer* ahead = world.meshes[i + 8];
      __builtin_prefetch(ahead->gameObject);
      __builtin_prefetch(ahead->transform);
      __builtin_prefetch(&ahead->worldBounds);
    }
    MeshRenderer* r = world.meshes[i];
    if (!r->IsEnabled() || !r->gameObject->ActiveInHierarchy() || !layerVisible(r->gameObject)) continue;
    const MeshPtr& full = r->GetMesh();
    if (!full || full->indices.empty()) continue;
    const Matrix4& m = r->transform->LocalToWorldMatrix();
    // Most things stand still: their world bounds are worked out again only when they move.
    MeshRenderer::Bounds& bounds = r->worldBounds;
    if (bounds.mesh != full.get() || bounds.meshVersion != full->version ||
        std::memcmp(&bounds.matrix, &m, sizeof m) != 0) {
      bounds.mesh = full.get();
      bounds.meshVersion = full->version;
      bounds.matrix = m;
      Vector3 axes(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
      bounds.centre = Vector3(m * Vector4(full->boundsCenter, 1));
      bounds.scale = std::max({axes.x, axes.y, axes.z});
      bounds.radius = full->boundsRadius * bounds.scale;
      // Thin things (posts, poles: narrow in two directions) go when they are much narrower than
      // a pixel, however tall. Flat things (roads, planes) are narrow in one direction only.
      Vector3 e = full->boundsExtents * axes;
      bounds.middle = std::max(std::min(e.x, e.y), std::min(std::max(e.x, e.y), e.z));
      bounds.smallest = std::min({e.x, e.y, e.z});
      bounds.box = glm::scale(glm::translate(m, full->boundsCenter), 2.0f * full->boundsExtents);
    }
    const Vector3& centre = bounds.centre;
    float radius = bounds.radius;
    float distance = math::Distance(centre, frame.cameraPos);
    float reach = cam.orthographic ? pixelScale : pixelScale / std::max(distance, 1e-3f);
    float px = radius * reach;
    bool fine = false;
    if (full->detailSize > 0 && !cam.orthographic) {
      float nearest = std::max(distance - radius, 1.0f);
      fine = full->detailSize * 0.5f * bounds.scale * pixelScale / nearest < THIN_PIXELS;
    }
    if (px < TOO_SMALL_PIXELS || bounds.middle * reach < THIN_PIXELS || fine ||
        hidden(centre, radius, distance)) {
      ++stats.culled;
      continue;
    }
    candidates.push_back({r, full.get(), distance, px});
    if (occlusion && full->solid && !r->transparent && bounds.smallest * reach >= OCCLUDER_PIXELS)
      occluders.push_back(candidates.back());
  }

  // The biggest solid boxes on the picture make the cover; what lies wholly behind it goes.
  if (occlusion) {
    size_t n = std::min(occluders.size(), MAX_OCCLUDERS);
    std::partial_sort(occluders.begin(), occluders.begin() + n, occluders.end(),
                      [](const Candidate& a, const Candidate& b) { return a.pixels > b.pixels; });
    occlusionBuffer.Begin(frame.viewProj, frame.cameraPos, cam.nearClipPlane, vw, vh);
    for (size_t i = 0; i < n; ++i) occlusionBuffer.AddBox(occluders[i].renderer->worldBounds.box);
  }
  for (const Candidate& c : candidates) {
    MeshRenderer* r = c.renderer;
    if (occlusion && occlusionBuffer.Hides(r->worldBounds.box)) {
      ++stats.culled;
      ++stats.occluded;
      continue;
    }
    // Each coarser stand-in takes over at a third of the size of the one before.
    const Mesh* mesh = c.mesh;
    for (float limit = LOW_DETAIL_PIXELS; mesh->lowDetail && c.pixels < limit; limit /= 3)
      mesh = mesh->lowDetail.get();
    uint8_t flags = (r->lit ? LIT : 0) | (r->transparent ? BLENDED : 0);
    bool windows = r->texture == "windows";
    if (windows) flags |= WINDOWS;
    Batch& b = batchFor(Upload(*mesh), windows ? nullptr : TextureByName(r->texture), flags);
    push(b, r->worldBounds.matrix, r->color, r->textureOffset, r->textureScale, c.distance,
         r->worldBounds.radius);
    if (flags & BLENDED) b.sortDistance = std::max(b.sortDistance, c.distance);
  }

  static const MeshPtr quad = MeshFactory::Get("Quad");
  GpuMesh* quadGpu = Upload(*quad);
  // All text of the camera goes into one mesh in world space: one draw however many signs.
  if (!textBatch) textBatch = std::make_unique<Mesh>();
  textBatch->vertices.clear();
  textBatch->indices.clear();
  for (TextMesh* t : world.texts) {
    if (!t->IsActiveAndEnabled() || !layerVisible(t->gameObject) || t->text.empty()) continue;
    const Mesh& mesh = t->GetMesh();
    if (mesh.indices.empty()) continue;
    const Matrix4& world = t->transform->LocalToWorldMatrix();
    Matrix4 m = glm::scale(world, Vector3(t->characterSize));
    Vector3 centre = Vector3(m * Vector4(mesh.boundsCenter, 1));
    float s = t->characterSize * std::max(glm::length(Vector3(world[0])), glm::length(Vector3(world[1])));
    if (hiddenAt(centre, mesh.boundsRadius * s) || pixels(centre, s) < TEXT_TOO_SMALL_PIXELS) {
      ++stats.culled;
      continue;
    }
    textBatch->Append(mesh, m, PackColor(t->color));
  }
  if (!textBatch->indices.empty()) {
    textBatch->RecalculateBounds();
    Batch& b = batchFor(Upload(*textBatch), TextureByName("font"), CUTOUT | NO_CULL);
    push(b, Matrix4(1), Color::White(), Vector2(0), Vector2(1));
  }

  for (BlobShadow* sh : world.shadows) {
    if (!sh->IsActiveAndEnabled() || !layerVisible(sh->gameObject)) continue;
    Vector3 pos = sh->transform->Position() + sh->offset;
    Vector3 fwd = sh->transform->Forward();
    float yaw = std::atan2(fwd.x, fwd.z);
    if (hiddenAt(pos, std::max(sh->size.x, sh->size.y)) || pixels(pos, sh->size.y) < TOO_SMALL_PIXELS)
      continue;
    Matrix4 m = glm::translate(Matrix4(1), pos) * glm::rotate(Matrix4(1), yaw, math::UP) *
                glm::rotate(Matrix4(1), glm::half_pi<float>(), math::RIGHT) *
                glm::scale(Matrix4(1), Vector3(sh->size.x, sh->size.y, 1));
    Batch& b = batchFor(quadGpu, TextureByName("blob"), BLENDED | NO_CULL);
    b.sortDistance = 1e9f;  // shadows lie on the ground: drawn first among blended things
    push(b, m, {0, 0, 0, sh->opacity}, Vector2(0), Vector2(1));
  }

  for (SpriteRenderer* sp : world.sprites) {
    if (!sp->IsActiveAndEnabled() || !layerVisible(sp->gameObject)) continue;
    Vector3 pos = sp->transform->Position();
    Vector3 scale = sp->transform->LossyScale();
    Vector2 size(sp->size.x * scale.x, sp->size.y * scale.y);
    if (hiddenAt(pos, std::max(size.x, size.y)) || pixels(pos, std::max(size.x, size.y)) < TOO_SMALL_PIXELS)
      continue;
    Quaternion rot = sp->billboard ? frame.cameraRotation : sp->transform->Rotation();
    Matrix4 m =
        glm::translate(Matrix4(1), pos) * glm::mat4_cast(rot) * glm::scale(Matrix4(1), Vector3(size, 1));
    Batch& b = batchFor(quadGpu, TextureByName(sp->texture), BLENDED | NO_CULL);
    b.sortDistance = std::max(b.sortDistance, math::Distance(pos, frame.cameraPos));
    push(b, m, sp->color, Vector2(0), Vector2(1));
  }

  Batch* skyBatch = nullptr;
  if (cam.clearFlags == Camera::ClearFlags::SKYBOX) {
    Color key[3] = {rs.skyTopColor, rs.skyHorizonColor, rs.skyGroundColor};
    if (!skyDome || !std::equal(key, key + 3, skyColours)) {
      if (!skyDome) skyDome = std::make_unique<Mesh>();
      BuildSkyDome(*skyDome, rs);
      std::copy(key, key + 3, skyColours);
    }
    // Inside the far plane, so that the dome itself is never clipped.
    float radius = cam.farClipPlane * 0.9f;
    skyBatch = &batchFor(Upload(*skyDome), nullptr, SKY | NO_CULL);
    push(*skyBatch, glm::scale(glm::translate(Matrix4(1), frame.cameraPos), Vector3(radius)), Color::White(),
         Vector2(0), Vector2(1));
  }

  // Opaque things go front to back so that hidden pixels fail the depth test before shading:
  // nearer instances first within a batch, and the big floors (ground, roads, pavements) after
  // the houses, cars and trees standing on them.
  std::vector<uint32_t>& order = frame.order;
  std::vector<Instance>& sorted = frame.sorted;
  for (Batch* b : frame.opaque) {
    size_t n = b->instances.size();
    if (n < 2) continue;
    order.resize(n);
    for (uint32_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [b](uint32_t x, uint32_t y) { return b->distances[x] < b->distances[y]; });
    sorted.resize(n);
    for (size_t i = 0; i < n; ++i) sorted[i] = b->instances[order[i]];
    b->instances.swap(sorted);
  }
  std::stable_sort(frame.opaque.begin(), frame.opaque.end(),
                   [](Batch* a, Batch* b) { return a->maxRadius < b->maxRadius; });

  // One upload of every instance of this camera; each batch then points into its slice.
  size_t total = 0;
  for (size_t i = 0; i < poolUsed; ++i) total += batchPool[i]->instances.size();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t bytes = std::max<size_t>(total, 1) * sizeof(Instance);
  if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  size_t offset = 0;
  for (size_t i = 0; i < poolUsed; ++i) {
    Batch* b = batchPool[i].get();
    if (b->instances.empty()) continue;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(b->instances.size() * sizeof(Instance)), b->instances.data());
    b->bufferOffset = offset;
    offset += b->instances.size() * sizeof(Instance);
  }

  const RenderSettings& s = rs;
  auto setup = [&](const Programs::Standard& p) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(frame.cameraPos));
    glUniform3fv(p.toLight, 1, glm::value_ptr(frame.toLight));
    glUniform3f(p.lightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    glUniform3f(p.ambient, s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
    glUniform3f(p.fog, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
    glUniform3f(p.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
    glUniform1i(p.texture, 0);
    if (p.pixels >= 0) glUniform2f(p.pixels, std::max(pixelScale, 1e-3f), cam.orthographic ? 1.0f : 0.0f);
  };
  int currentProgram = -1;
  auto draw = [&](Batch* b) {
    const bool cut = b->flags & CUTOUT;
    const bool sharesCutout = b->texture && (b->flags & BLENDED);  // with nothing cut
    unsigned variant = (b->texture ? Shaders::TEXTURED : 0) | (cut || sharesCutout ? Shaders::CUTOUT : 0) |
                       (b->flags & WINDOWS ? Shaders::WINDOWS : 0);
    const Programs::Standard* program = programs->Get(variant, es);
    if (!program) return;
    const auto& p = *program;
    if (static_cast<int>(variant) != currentProgram) {
      setup(p);
      currentProgram = static_cast<int>(variant);
    }
    glUniform1f(p.lit, b->flags & LIT ? 1.0f : 0.0f);
    if (p.cutout >= 0) glUniform1f(p.cutout, cut ? 0.5f : 0.0f);
    if (b->flags & SKY) glUniform3f(p.fog, s.fogStart, s.fogEnd, 0.0f);
    if (b->texture) glBindTexture(GL_TEXTURE_2D, b->texture->id);
    if (b->flags & NO_CULL)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glBindVertexArray(b->mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    size_t base = b->bufferOffset;
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + a * 16));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, uv)));
    glDrawElementsInstanced(GL_TRIANGLES, b->mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b->instances.size()));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(b->instances.size());
    stats.triangles += static_cast<size_t>(b->mesh->indexCount / 3) * b->instances.size();
    stats.vertices += b->mesh->vertexCount * b->instances.size();
    if (b->flags & SKY) glUniform3f(p.fog, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
  };

  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // A software rasteriser starts shading only at a flush: handing over the work in parts lets
  // its threads shade the first things while this thread still prepares the rest.
  size_t sinceFlush = 0;
  for (Batch* b : frame.opaque) {
    if (b->instances.empty() || b == skyBatch) continue;
    draw(b);
    sinceFlush += b->mesh->vertexCount * b->instances.size();
    if (sinceFlush > FLUSH_VERTICES) {
      glFlush();
      sinceFlush = 0;
    }
  }
  // The sky last among opaque things: only pixels nothing else covered get shaded.
  if (skyBatch) draw(skyBatch);

  std::stable_sort(frame.blended.begin(), frame.blended.end(),
                   [](Batch* a, Batch* b) { return a->sortDistance > b->sortDistance; });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  for (Batch* b : frame.blended)
    if (!b->instances.empty()) draw(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

PixelImage Renderer::ReadScreen() {
  PixelImage img(screenWidth, screenHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  img.FlipVertically();
  return img;
}

PixelImage Renderer::ReadRenderTexture(const std::string& name) {
  auto rt = RenderTexture::Find(name);
  if (!rt) return {};
  auto it = targets.find(name);
  if (it == targets.end() || it->second->owner.lock() != rt) return {};
  GpuTarget& t = *it->second;
  PixelImage img(t.width, t.height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
  img.FlipVertically();
  return img;
}

void Renderer::CollectGarbage() {
  // Meshes not drawn for a while (roads of an unloaded scene, old text) give their buffers back.
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frameNumber - it->second->lastUsed > GARBAGE_AFTER_FRAMES)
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

}  // namespace pv
