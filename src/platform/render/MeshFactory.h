#pragma once
// Procedural meshes. Sizes are one unit unless said otherwise, centred on the origin: scale the
// transform for other sizes. Shared copies by name come from MeshFactory::Get.
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace pv {

struct RoadStyle {
  float width = 7.0f;
  bool surface = true;  // the asphalt; off builds the markings alone
  bool centerLine = true;
  bool centerDashed = true;
  bool edgeLines = true;
  int lanes = 0;  // more than two: dashed lines between all lanes instead of the centre line
  float markingWidth = 0.15f;
  float edgeInset = 0.35f;
  float dashLength = 3.0f;
  float gapLength = 4.5f;
  float step = 1.0f;  // metres between samples along the curve
  Color asphalt{0.22f, 0.22f, 0.24f, 1};
  Color marking{0.95f, 0.95f, 0.92f, 1};
};

class MeshFactory {
 public:
  // Unit cube.
  static Mesh Box();
  // Unit cube for houses: the roof reads one corner of the texture (plain wall colour) so a
  // facade texture does not tile windows over the roof.
  static Mesh Building();
  // Axis Y, height 1, radius 0.5.
  static Mesh Cylinder(int segments = 16);
  static Mesh Cone(int segments = 12);
  // Radius 0.5.
  static Mesh Sphere(int slices = 16, int stacks = 10);
  // 1x1 in the XZ plane, facing up, uv 0..1.
  static Mesh Plane(int divisions = 1);
  // 1x1 in the XY plane, facing -Z (towards a camera looking along +Z).
  static Mesh Quad();
  // A road surface along a Catmull-Rom curve through the points (at least two), lying at their
  // height, with a centre line and edge lines as the style asks.
  static Mesh RoadStrip(const std::vector<Vector3>& points, const RoadStyle& style);
  // A car body for one of the ten vehicle ids (wheels not included): painted parts are white
  // (the material colour paints them), glass, lights and trim carry their own colours. Origin at
  // ground level under the middle of the car, +Z forward.
  static Mesh CarBody(int id);
  // Two boxes of the same size and paint, for cars far away.
  static Mesh CarBodyCoarse(int id);
  // A tree in one mesh: brown trunk and green crown (vertex colours; the material tints them),
  // 1 unit tall from the ground at the origin.
  static Mesh Tree(int detail = 10);
  // A wheel of radius 0.5 and width 1 on the X axis (scale it to the tyre).
  static Mesh Wheel(int segments = 14);
  static constexpr int CAR_BODY_COUNT = 10;
  // Size of the car body of an id (width, height, length).
  static Vector3 CarBodySize(int id);

  // Shared meshes by name (round ones carry a coarse lowDetail copy for distant drawing): "Box" (or "Cube"),
  // "Cylinder", "Cone", "Sphere", "Plane", "Quad", "Building", "Tree", "Wheel", "CarBody0".."CarBody9". Null
  // for unknown names.
  static MeshPtr Get(const std::string& name);
};

}  // namespace pv
