#include "platform/render/RoadRenderer.h"

namespace pv {

void RoadRenderer::Awake() {
  Rebuild();
}

void RoadRenderer::Rebuild() {
  RoadStyle style;
  style.width = width;
  style.openWidth = openWidth;
  style.centerLine = centerLine;
  style.centerDashed = centerDashed;
  style.edgeLines = edgeLines;
  style.lanes = lanes;
  style.asphalt = surface;
  SetMesh(std::make_shared<Mesh>(MeshFactory::RoadStrip(points, style)));
}

}  // namespace pv
