#pragma once
// Which mesh renderers a camera draws, and at which detail: those outside the view, too small or
// too thin to see, lost in the fog or hidden behind big solid boxes are left out.
#include <vector>

#include "platform/render/OcclusionBuffer.h"

namespace pv {

struct CameraView;
struct RenderStats;
class Mesh;
class MeshRenderer;

class MeshCulling {
 public:
  struct Visible {
    MeshRenderer* renderer;
    const Mesh* mesh;  // the detail to draw
    float distance;    // of the bounds' centre from the camera, in metres
  };

  // The visible renderers of the render world for this view, in the world's order; counts what
  // it leaves out in `stats`. The list is good until the next call.
  const std::vector<Visible>& Collect(const CameraView& view, RenderStats& stats);

 private:
  struct Candidate {
    MeshRenderer* renderer;
    const Mesh* mesh;  // at full detail
    float distance, pixels;
  };
  std::vector<Candidate> candidates, occluders;  // kept for their room
  std::vector<Visible> visible;
  OcclusionBuffer occlusionBuffer;
};

}  // namespace pv
