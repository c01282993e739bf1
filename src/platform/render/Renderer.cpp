/*
 * Turns the live components in RenderWorld into GL draws, once a frame. RenderFrame picks the
 * cameras, the settings and the light, and then takes the cameras in depth order through
 * RenderCamera. That binds and clears a target, lets the Gather methods fill the shared
 * SceneBatches with what the camera sees, and has the batches sorted, uploaded and drawn. The
 * interface goes over the screen last, and a fence closes the frame. The batches and the text mesh
 * are reused from camera to camera, so one camera must be drawn before the next is gathered.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameFence.h"
#include "platform/render/GpuResources.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ScenePrograms.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UITree.h"

namespace pv {

namespace {

constexpr float TOO_SMALL_PIXELS = 1.5f;
constexpr float TEXT_TOO_SMALL_PIXELS = 2.0f;  // glyph height
constexpr uint64_t GARBAGE_EVERY_FRAMES = 120;

}  // namespace

// Only shader variant 0 decides whether the renderer is ready. The interface is separate: if its
// shader fails, it is dropped and the scene still draws.
Renderer::Renderer(bool es) {
  frameFence = std::make_unique<FrameFence>();
  gpu = std::make_unique<GpuResources>();
  programs = std::make_unique<ScenePrograms>(es, ScenePrograms::Separable(es));
  batches = std::make_unique<SceneBatches>();
  std::string log;
  ready = programs->Build(0, log);  // the rest when first drawn with
  if (!ready) Log::Errorf("render", "shaders do not build: ", log);
  ui = std::make_unique<InterfaceRenderer>(es);
  if (!ui->IsReady())
    ui.reset();
  else
    ui->renderTextureLookup = [this](const std::string& name) -> unsigned {
      // An id of 0 tells the interface that there is no such texture.
      GpuTexture* t = gpu->Texture(name);
      return t ? t->id : 0;
    };
  Log::Infof("render", "OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The GL objects are freed here, while the context is still alive: contextOwner is a member and so
// is released only after this body has run.
Renderer::~Renderer() {
  if (pixelQuery) glDeleteQueries(1, &pixelQuery);
  offscreen.reset();
  gpu.reset();
  programs.reset();
  ui.reset();
}

Renderer* Renderer::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetModule<Renderer>() : nullptr;
}

bool Renderer::CompileAll(bool es, std::string& log) {
  // Linked programs are what a context without pipelines draws with: they must build too.
  if (!ScenePrograms(es, false).BuildAll(log)) return false;
  // Pipelines are built only where the context supports them; elsewhere the linked programs alone
  // decide the result.
  return !ScenePrograms::Separable(es) || ScenePrograms(es, true).BuildAll(log);
}

void Renderer::SetScreen(int width, int height, unsigned framebuffer) {
  // At least one pixel a side, so that a ratio of width to height stays finite even for a window
  // of size zero.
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

// The stats are reset before the ready check, so a renderer without shaders reports zeros and not
// an old frame.
void Renderer::RenderFrame() {
  ++frameNumber;
  stats = {};
  if (!ready) return;
  RenderWorld& world = RenderWorld::Get();
  cameras.clear();
  for (Camera* c : world.cameras)
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  // Stable, so that cameras of equal depth keep their list order and do not swap from frame to
  // frame.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  SceneBatches::Lighting lighting;
  lighting.settings = &defaultSettings;
  // The first active settings win; with none, the defaults stay in use.
  for (RenderSettings* s : world.settings)
    if (s->IsActiveAndEnabled()) {
      lighting.settings = s;
      break;
    }
  lighting.toLight = -(math::Euler(50, -30, 0) * math::FORWARD);
  // Black until an active light is found: a scene without one is lit by the ambient colour alone,
  // and the default direction adds nothing.
  lighting.lightColor = {0, 0, 0, 1};
  for (Light* l : world.lights)
    if (l->IsActiveAndEnabled()) {
      // The shaders take the direction towards the light, which is the opposite of where it
      // shines. Only the first active light counts.
      lighting.toLight = -l->transform->Forward();
      lighting.lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity,
                             1};
      break;
    }
  // With no camera nothing else would clear the screen, and the interface would be drawn over an
  // old picture.
  if (cameras.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, screenWidth, screenHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) RenderCamera(*c, lighting);
  // The element buffer binding belongs to the bound vertex array, so leaving one bound would let
  // later buffer calls change a mesh.
  glBindVertexArray(0);
  if (ui) {
    // The last camera may have drawn into a render texture, so the screen has to be bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    ui->Draw(screenWidth, screenHeight);
  }
  // At 60 frames a second this is once every two seconds.
  if (frameNumber % GARBAGE_EVERY_FRAMES == 0) gpu->CollectGarbage(frameNumber);
  // The frame ends here for the GL too. Off screen nothing else says so (no buffer swap), and a
  // software rasteriser then bins frame after frame into one scene that it keeps until a picture is
  // read back: resident memory grew by about 0.2 MB a frame without bound. Waiting for the frame
  // before keeps its queue of flushed frames, and their memory, short too.
  frameFence->EndFrame();
}

// The camera is counted even when its render texture is gone and nothing is drawn. The view takes
// its size from BeginTarget, so the target has to come first.
void Renderer::RenderCamera(Camera& cam, const SceneBatches::Lighting& lighting) {
  ++stats.cameras;
  const RenderSettings& rs = *lighting.settings;
  int vw = 0, vh = 0;
  if (!BeginTarget(cam, rs, vw, vh)) return;
  const CameraView view = CameraView::Of(cam, rs, vw, vh);
  batches->Begin();
  GatherMeshes(view);
  GatherTexts(view);
  GatherShadowsAndSprites(view);
  // This points into the batches and holds only until the next Begin.
  const SceneBatches::Batch* skyBatch = GatherSky(cam, view, rs);
  if (countPixels) {
    if (!pixelQuery) glGenQueries(1, &pixelQuery);
    // The query encloses the batch drawing alone, so neither the clear nor the interface is
    // counted.
    glBeginQuery(GL_SAMPLES_PASSED, pixelQuery);
  }
  batches->Draw(view, lighting, skyBatch, *gpu, *programs, stats);
  if (countPixels) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint passed = 0;
    // Asking for the result blocks until the GPU has finished this camera.
    glGetQueryObjectuiv(pixelQuery, GL_QUERY_RESULT, &passed);
    stats.shadedPixels += passed;
  }
  glDisable(GL_SCISSOR_TEST);
}

// Returns the viewport size in vw and vh, which are left untouched when it fails.
bool Renderer::BeginTarget(Camera& cam, const RenderSettings& rs, int& vw, int& vh) {
  int tw = screenWidth, th = screenHeight;
  GLuint fbo = screenFramebuffer;
  if (!cam.targetTexture.empty()) {
    auto rt = RenderTexture::Find(cam.targetTexture);
    if (!rt) return false;
    GpuTarget* t = gpu->Target(rt);
    // The rectangle below is a fraction of the target in use, so a render texture replaces the
    // screen's size as well as its framebuffer.
    fbo = t->fbo, tw = t->width, th = t->height;
  } else {
    ++stats.screenCameras;
  }
  // On a 1280 by 720 screen, a rect of x 0.75, y 0, width 0.25 and height 0.25 gives a viewport at
  // (960, 0) of 320 by 180. GL counts y from the bottom edge.
  int vx = static_cast<int>(cam.rect.x * tw), vy = static_cast<int>(cam.rect.y * th);
  vw = std::max(1, static_cast<int>(cam.rect.z * tw));
  vh = std::max(1, static_cast<int>(cam.rect.w * th));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport and obeys the scissor: without it, a small camera would wipe the
  // whole target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  // glClear also obeys the write masks, so a mask left off by earlier drawing would keep old depth
  // or colour.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (cam.clearFlags) {
    case Camera::ClearFlags::SKYBOX:
      glClearColor(rs.skyHorizonColor.r, rs.skyHorizonColor.g, rs.skyHorizonColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::SOLID_COLOR:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                   cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::DEPTH:
      // The colour stays, so this camera draws over what earlier ones left, whatever their depth
      // was.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::NOTHING:
      break;
  }
  return true;
}

// Culling has already dropped and counted what is not visible. Meshes that share geometry, texture
// and flags land in one batch and become one instanced draw.
void Renderer::GatherMeshes(const CameraView& view) {
  for (const MeshCulling::Visible& v : culling.Collect(view, stats)) {
    MeshRenderer* r = v.renderer;
    uint8_t flags = (r->lit ? SceneBatches::LIT : 0) | (r->transparent ? SceneBatches::BLENDED : 0);
    // "windows" is not looked up as a texture: the name selects a shader variant through the flag,
    // and the batch gets no texture.
    bool windows = r->texture == "windows";
    if (windows) flags |= SceneBatches::WINDOWS;
    SceneBatches::Batch& b =
        batches->For(gpu->Upload(*v.mesh, frameNumber), windows ? nullptr : gpu->Texture(r->texture), flags);
    b.Push(r->worldBounds.matrix, r->color, r->textureOffset, r->textureScale, v.distance,
           r->worldBounds.radius, r->worldBounds.floorTop);
    // A blended batch is placed by its farthest instance. Instances inside it are drawn in the
    // order they were pushed.
    if (flags & SceneBatches::BLENDED) b.sortDistance = std::max(b.sortDistance, v.distance);
  }
}

// Texts are moved to world space on the CPU, and the combined mesh is built and uploaded anew for
// each camera, since each sees different signs.
void Renderer::GatherTexts(const CameraView& view) {
  // All text of the camera goes into one mesh in world space: one draw however many signs.
  if (!textBatch) textBatch = std::make_unique<Mesh>();
  textBatch->vertices.clear();
  textBatch->indices.clear();
  for (TextMesh* t : RenderWorld::Get().texts) {
    if (!t->IsActiveAndEnabled() || !view.LayerVisible(t->gameObject) || t->text.empty()) continue;
    const Mesh& mesh = t->GetMesh();
    if (mesh.indices.empty()) continue;
    const Matrix4& world = t->transform->LocalToWorldMatrix();
    Matrix4 m = glm::scale(world, Vector3(t->characterSize));
    Vector3 centre = Vector3(m * Vector4(mesh.boundsCenter, 1));
    // World height of a character, by the larger of the x and y scales: a characterSize of 0.5
    // under a scale of 2 by 3 gives 1.5.
    float s = t->characterSize * std::max(glm::length(Vector3(world[0])), glm::length(Vector3(world[1])));
    if (view.Hidden(centre, mesh.boundsRadius * s) || view.Pixels(centre, s) < TEXT_TOO_SMALL_PIXELS) {
      ++stats.culled;
      continue;
    }
    // The colour is stored in the vertices, which is how signs of different colours share one
    // draw; the instance below is therefore white with an identity matrix.
    textBatch->Append(mesh, m, PackColor(t->color));
  }
  if (textBatch->indices.empty()) return;
  textBatch->RecalculateBounds();
  batches
      ->For(gpu->Upload(*textBatch, frameNumber), gpu->Texture("font"),
            SceneBatches::CUTOUT | SceneBatches::NO_CULL)
      .Push(Matrix4(1), Color::White(), Vector2(0), Vector2(1));
}

// Both kinds are instances of one quad, so batches differ only by texture. What is skipped here is
// not added to the culled count.
void Renderer::GatherShadowsAndSprites(const CameraView& view) {
  static const MeshPtr quad = MeshFactory::Get("Quad");
  GpuMesh* quadGpu = gpu->Upload(*quad, frameNumber);
  RenderWorld& world = RenderWorld::Get();
  for (BlobShadow* sh : world.shadows) {
    if (!sh->IsActiveAndEnabled() || !view.LayerVisible(sh->gameObject)) continue;
    Vector3 pos = sh->transform->Position() + sh->offset;
    Vector3 fwd = sh->transform->Forward();
    // Only the heading is kept: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90 degrees. Pitch
    // and roll are dropped, so the shadow stays level when its object tilts.
    float yaw = std::atan2(fwd.x, fwd.z);
    if (view.Hidden(pos, std::max(sh->size.x, sh->size.y)) || view.Pixels(pos, sh->size.y) < TOO_SMALL_PIXELS)
      continue;
    // Read from right to left: size the upright quad, tip it flat about the x axis, turn it to the
    // heading, then move it into place.
    Matrix4 m = glm::translate(Matrix4(1), pos) * glm::rotate(Matrix4(1), yaw, math::UP) *
                glm::rotate(Matrix4(1), glm::half_pi<float>(), math::RIGHT) *
                glm::scale(Matrix4(1), Vector3(sh->size.x, sh->size.y, 1));
    SceneBatches::Batch& b =
        batches->For(quadGpu, gpu->Texture("blob"), SceneBatches::BLENDED | SceneBatches::NO_CULL);
    b.sortDistance = 1e9f;  // shadows lie on the ground: drawn first among blended things
    b.Push(m, {0, 0, 0, sh->opacity}, Vector2(0), Vector2(1));
  }

  for (SpriteRenderer* sp : world.sprites) {
    if (!sp->IsActiveAndEnabled() || !view.LayerVisible(sp->gameObject)) continue;
    Vector3 pos = sp->transform->Position();
    Vector3 scale = sp->transform->LossyScale();
    Vector2 size(sp->size.x * scale.x, sp->size.y * scale.y);
    float extent = std::max(size.x, size.y);
    if (view.Hidden(pos, extent) || view.Pixels(pos, extent) < TOO_SMALL_PIXELS) continue;
    // A billboard copies the camera's rotation, so it lies parallel to the picture plane wherever
    // it stands.
    Quaternion rot = sp->billboard ? view.rotation : sp->transform->Rotation();
    Matrix4 m =
        glm::translate(Matrix4(1), pos) * glm::mat4_cast(rot) * glm::scale(Matrix4(1), Vector3(size, 1));
    SceneBatches::Batch& b =
        batches->For(quadGpu, gpu->Texture(sp->texture), SceneBatches::BLENDED | SceneBatches::NO_CULL);
    // As with meshes, the farthest sprite places the batch among the blended ones.
    b.sortDistance = std::max(b.sortDistance, math::Distance(pos, view.position));
    b.Push(m, sp->color, Vector2(0), Vector2(1));
  }
}

const SceneBatches::Batch* Renderer::GatherSky(Camera& cam, const CameraView& view,
                                               const RenderSettings& rs) {
  if (cam.clearFlags != Camera::ClearFlags::SKYBOX) return nullptr;
  // Inside the far plane, so that the dome itself is never clipped.
  float radius = cam.farClipPlane * 0.9f;
  SceneBatches::Batch& b =
      batches->For(gpu->Upload(sky.For(rs), frameNumber), nullptr, SceneBatches::SKY | SceneBatches::NO_CULL);
  // Centred on the camera, so the dome moves with it and never comes nearer. A far plane at 1000
  // gives a scale of 900.
  b.Push(glm::scale(glm::translate(Matrix4(1), view.position), Vector3(radius)), Color::White(), Vector2(0),
         Vector2(1));
  return &b;
}

// Reads whatever the screen framebuffer holds now. GL returns the bottom row first, hence the
// flip.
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
  // Looks the target up without making one, so a texture that was never drawn gives an empty image
  // and not undefined pixels.
  GpuTarget* t = gpu->FindTarget(name, rt);
  if (!t) return {};
  PixelImage img(t->width, t->height);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  // Puts the screen back, so that reading a texture does not redirect later drawing into it.
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
  img.FlipVertically();
  return img;
}

}  // namespace pv
