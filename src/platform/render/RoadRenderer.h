#pragma once
// A road surface with markings along a curve through `points` (object space), built from the
// fields as they are when the object wakes (on the first draw) and drawn like any mesh renderer.
#include <vector>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace pv {

class RoadRenderer : public MeshRenderer {
 public:
  std::vector<Vector3> points;
  float width = 7.0f;
  float openWidth = 0;  // metres of the middle left open, where a road lies on top
  bool centerLine = true;
  bool centerDashed = true;
  bool edgeLines = true;
  int lanes = 0;  // more than two: dashed lines between the lanes in place of the centre line
  Color surface{0.22f, 0.22f, 0.24f, 1};  // colour of the strip itself (asphalt, or paving)

  void Awake() override;
  // Builds the mesh again from the fields.
  void Rebuild();

 private:
  RoadStyle Style() const;
};

}  // namespace pv
