#pragma once
// The renderer module: each frame (OnRender) it draws every live camera by depth into the
// screen or its render texture. Needs a current OpenGL 3.3 core (or ES 3.0) context for its
// whole life; headless runs without a picture never create it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/render/MeshCulling.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneBatches.h"
#include "platform/render/SkyDome.h"

namespace pv {

class Camera;
struct CameraView;
class FrameFence;
class GpuResources;
struct GpuTarget;
class InterfaceRenderer;
class Mesh;
class ScenePrograms;

class Renderer : public EngineModule {
 public:
  using Stats = RenderStats;

  // `es` selects the OpenGL ES shader header (the context must be an ES one then).
  explicit Renderer(bool es = false);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The module of the current engine, or null.
  static Renderer* Current();

  // False when the shaders did not build (the reason was logged); nothing is drawn then.
  bool IsReady() const { return ready; }

  // The window's framebuffer (0) and its size in pixels.
  void SetScreen(int width, int height, unsigned framebuffer = 0);
  // Draws the screen into an off-screen framebuffer of this size instead (headless pictures).
  void UseOffscreenScreen(int width, int height);
  int ScreenWidth() const { return screenWidth; }
  int ScreenHeight() const { return screenHeight; }

  void OnRender() override { RenderFrame(); }
  void RenderFrame();
  // The last frame of the screen, rows top to bottom.
  PixelImage ReadScreen();
  // The contents of a render texture, rows top to bottom (empty if never drawn).
  PixelImage ReadRenderTexture(const std::string& name);

  const Stats& LastStats() const { return stats; }
  // The interface pass drawn over every frame (null when its shader did not build).
  InterfaceRenderer* Interface() const { return ui.get(); }
  // Keeps the GL context (or whatever owns it) alive until the renderer has freed its objects.
  void KeepAlive(std::shared_ptr<void> owner) { contextOwner = std::move(owner); }

  // Counts the scene's pixels that pass the depth test into the stats (for benchmarks: it waits
  // for each camera's drawing to finish).
  void CountShadedPixels(bool on) { countPixels = on; }

  // Compiles and links every shader variant in the current context, as pipelines and as linked
  // programs; false with the log.
  static bool CompileAll(bool es, std::string& log);

 private:
  // A camera's frame, stage by stage: its target cleared, then what it sees gathered into
  // batches, then the batches drawn.
  void RenderCamera(Camera& camera, const SceneBatches::Lighting& lighting);
  // Binds and clears the camera's target; false when its render texture is gone.
  bool BeginTarget(Camera& camera, const RenderSettings& settings, int& width, int& height);
  void GatherMeshes(const CameraView& view);
  void GatherTexts(const CameraView& view);
  void GatherShadowsAndSprites(const CameraView& view);
  const SceneBatches::Batch* GatherSky(Camera& camera, const CameraView& view,
                                       const RenderSettings& settings);

  std::shared_ptr<void> contextOwner;      // first member: released after everything else
  std::unique_ptr<FrameFence> frameFence;  // ends each frame
  bool ready = false;
  int screenWidth = 1280, screenHeight = 720;
  unsigned screenFramebuffer = 0;
  std::unique_ptr<GpuResources> gpu;
  std::unique_ptr<GpuTarget> offscreen;
  std::unique_ptr<ScenePrograms> programs;
  std::unique_ptr<InterfaceRenderer> ui;
  std::unique_ptr<SceneBatches> batches;
  MeshCulling culling;
  SkyDome sky;
  std::unique_ptr<Mesh> textBatch;  // every visible text of a camera, in world space
  std::vector<Camera*> cameras;     // live ones of the frame, by depth
  RenderSettings defaultSettings;
  bool countPixels = false;
  unsigned pixelQuery = 0;
  uint64_t frameNumber = 0;
  Stats stats;
};

}  // namespace pv
