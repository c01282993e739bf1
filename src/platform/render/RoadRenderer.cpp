#include "platform/render/RoadRenderer.h"

namespace pv {

void RoadRenderer::Awake() {
  // Made from the fields as they are now, when the renderer first asks for it.
  SetMeshLater([points = points, style = Style()] {
    return std::make_shared<Mesh>(MeshFactory::RoadStrip(points, style));
  });
}

void RoadRenderer::Rebuild() {
  SetMesh(std::make_shared<Mesh>(MeshFactory::RoadStrip(points, Style())));
}

RoadStyle RoadRenderer::Style() const {
  RoadStyle style;
  style.width = width;
  style.openWidth = openWidth;
  style.centerLine = centerLine;
  style.centerDashed = centerDashed;
  style.edgeLines = edgeLines;
  style.lanes = lanes;
  style.asphalt = surface;
  return style;
}

}  // namespace pv
