#pragma once
// The renderer module: each frame (OnRender) it draws every live camera by depth into the
// screen or its render texture. Needs a current OpenGL 3.3 core (or ES 3.0) context for its
// whole life; headless runs without a picture never create it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/math/Math.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/PixelImage.h"

namespace pv {

class Camera;
class InterfaceRenderer;
class Mesh;
class MeshRenderer;
class RenderTexture;

class Renderer : public EngineModule {
 public:
  struct Stats {
    int cameras = 0;
    int screenCameras = 0;  // of those, the ones that draw to the screen (not into a texture)
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;    // outside the view, too small to see, lost in the fog or hidden
    int occluded = 0;  // of those, hidden behind solid boxes
    size_t triangles = 0;
    size_t vertices = 0;
  };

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

  // Compiles and links every shader variant in the current context; false with the log.
  static bool CompileAll(bool es, std::string& log);

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct GpuTarget;
  struct Batch;
  struct Programs;
  struct Frame;
  // A mesh renderer that passed the view, size and fog tests of the camera being drawn.
  struct Candidate {
    MeshRenderer* renderer;
    const Mesh* mesh;  // at full detail
    float distance, pixels;
  };

  GpuMesh* Upload(const Mesh& mesh);
  GpuTexture* TextureByName(const std::string& name);
  GpuTarget* TargetFor(const std::shared_ptr<RenderTexture>& rt);
  void RenderCamera(Camera& camera, Frame& frame);
  void CollectGarbage();

  std::shared_ptr<void> contextOwner;  // first member: released after everything else
  bool es = false;
  bool ready = false;
  int screenWidth = 1280, screenHeight = 720;
  unsigned screenFramebuffer = 0;
  std::unique_ptr<GpuTarget> offscreen;
  std::unique_ptr<Programs> programs;
  std::unique_ptr<InterfaceRenderer> ui;
  std::unique_ptr<Frame> frameState;  // what every camera of a frame shares, kept for its room
  unsigned instanceBuffer = 0;
  size_t instanceCapacity = 0;
  std::unique_ptr<Mesh> skyDome;
  Color skyColours[3];
  uint64_t frameNumber = 0;
  Stats stats;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes;
  std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures;
  std::unordered_map<std::string, std::unique_ptr<GpuTarget>> targets;
  std::vector<std::unique_ptr<Batch>> batchPool;
  std::unique_ptr<Mesh> textBatch;               // every visible text of a camera, in world space
  std::vector<Candidate> candidates, occluders;  // of the camera being drawn, kept for their room
  OcclusionBuffer occlusionBuffer;
};

}  // namespace pv
