#pragma once
// Procedural meshes. Sizes are one unit unless said otherwise, centred on the origin: scale the
// transform for other sizes. Shared copies by name come from MeshFactory::Get.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace pv {

struct RoadStyle {
  float width = 7.0f;
  bool surface = true;  // the asphalt; off builds the markings alone
  // The middle this many metres wide is left open, for a strip lying under a road (a kerb, a
  // pavement): the rasteriser then never draws a pixel the road hides anyway.
  float openWidth = 0;
  bool centerLine = true;
  bool centerDashed = true;
  bool edgeLines = true;
  int lanes = 0;  // more than two: dashed lines between all lanes instead of the centre line
  float markingWidth = 0.15f;
  float edgeInset = 0.35f;
  float dashLength = 3.0f;
  float gapLength = 4.5f;
  float step = 1.0f;  // metres between samples along the curve
  // Samples are dropped where the edges would stray less than this many metres without them.
  float tolerance = 0.02f;
  Color asphalt{0.22f, 0.22f, 0.24f, 1};
  Color marking{0.95f, 0.95f, 0.92f, 1};
};

class MeshFactory {
 public:
  // Unit cube.
  static Mesh Box();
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
  // A wheel of radius 0.5 and width 1 on the X axis (scale it to the tyre).
  static Mesh Wheel(int segments = 14);

  // Makes the shared copy of a named mesh, its coarser stand-ins chained in lowDetail.
  using Builder = std::function<MeshPtr()>;
  // Adds a named mesh for Get. The primitives are there from the start: "Box" (or "Cube"),
  // "Cylinder", "Cone", "Sphere", "Plane", "Quad", "Wheel"; the game adds its own at start-up. A
  // name already taken keeps its first builder (false), so registering twice is harmless.
  static bool Register(const std::string& name, Builder build);
  // A shared mesh with its stand-ins, each for a smaller picture than the one before.
  static MeshPtr Share(Mesh mesh, std::vector<Mesh> lowDetail = {});
  // The shared mesh of a registered name, built on first use. Null for unknown names. Main thread.
  static MeshPtr Get(const std::string& name);
};

}  // namespace pv
