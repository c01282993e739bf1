#pragma once
// A camera's draws grouped by mesh, texture and material flags, one instanced draw a group:
// filled while the camera's things are gathered, then sorted (opaque front to back, blended back
// to front), uploaded into the shared instance buffer in one go and drawn.
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

struct CameraView;
struct GpuMesh;
struct GpuTexture;
class GpuResources;
class RenderSettings;
struct RenderStats;
class ScenePrograms;

class SceneBatches {
 public:
  enum Flags : uint8_t { LIT = 1, BLENDED = 2, CUTOUT = 4, NO_CULL = 8, SKY = 16, WINDOWS = 32 };

  struct Instance {
    float model[16];
    float color[4];
    float uv[4];  // offset xy, scale zw
  };

  struct Batch {
    GpuMesh* mesh = nullptr;
    GpuTexture* texture = nullptr;
    uint8_t flags = 0;
    float sortDistance = 0;  // blended batches: drawn farthest first
    float maxRadius = 0;     // opaque batches: the big ones after the small ones
    // Opaque batches of floors alone go after everything standing on them, the lowest last; this
    // is the lowest top of their floors, or infinity when any instance is no floor.
    float floorTop = 0;
    size_t bufferOffset = 0;
    std::vector<Instance> instances;
    std::vector<float> distances;  // of each instance from the camera
    std::vector<float> tops;       // of each instance's floor, infinity if it is none

    // `floorTop`: the height of the top of a floor (see MeshRenderer::Bounds), infinity for anything else.
    void Push(const Matrix4& model, const Color& color, Vector2 uvOffset, Vector2 uvScale, float distance = 0,
              float radius = 0, float floorTop = INFINITY);
  };

  // The light and look every draw of a camera shares.
  struct Lighting {
    Vector3 toLight{0, 1, 0};
    Color lightColor{1, 1, 1, 1};
    const RenderSettings* settings = nullptr;
  };

  SceneBatches();
  ~SceneBatches();

  // Empties every batch for the next camera (their room is kept).
  void Begin();
  // The batch of this mesh, texture and flags, made on first use in this camera.
  Batch& For(GpuMesh* mesh, GpuTexture* texture, uint8_t flags);
  // Sorts, uploads and draws every batch; the sky batch (if any) last among the opaque ones.
  void Draw(const CameraView& view, const Lighting& lighting, const Batch* sky, GpuResources& gpu,
            ScenePrograms& programs, RenderStats& stats);

 private:
  void Sort();
  void Upload(GpuResources& gpu);

  std::vector<std::unique_ptr<Batch>> pool;
  size_t used = 0;
  std::unordered_map<uint64_t, Batch*> index;
  std::vector<Batch*> opaque, blended;
  std::vector<uint32_t> order;  // room for sorting instances, kept from camera to camera
  std::vector<Instance> sorted;
};

}  // namespace pv
