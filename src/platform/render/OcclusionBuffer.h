#pragma once
// A coarse depth picture of the big solid boxes near a perspective camera (houses, walls), so
// that what lies wholly behind them is never sent to the rasteriser. In a street lined with
// houses most of the town is behind the first row, and a software rasteriser pays for every
// vertex and triangle it is given, seen or not.
//
// It never hides what could show: a cell counts as covered only when one box covers all of it,
// and it keeps the farthest depth of that box's surface anywhere in the cell.
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class OcclusionBuffer {
 public:
  static constexpr int CELL_PIXELS = 8;
  static constexpr int MAX_CELLS = 256;  // along one side

  // Starts an empty picture for a camera at `eye` with this view-projection, near plane distance
  // and viewport size in pixels.
  void Begin(const Matrix4& viewProj, const Vector3& eye, float nearPlane, int width, int height);
  // The cube from -0.5 to 0.5 on each axis, placed by `boxToWorld`, is solid. A box reaching
  // nearer than the near plane adds nothing: the picture is cut open there.
  void AddBox(const Matrix4& boxToWorld);
  // True when that box lies wholly behind boxes added before.
  bool Hides(const Matrix4& boxToWorld) const;

  int CellsX() const { return cellsX; }
  int CellsY() const { return cellsY; }
  // How near the cover of a cell is, as 1 / depth (0: uncovered).
  float Cover(int x, int y) const { return cover[static_cast<size_t>(y) * cellsX + x]; }

 private:
  struct Corners {
    Vector2 cell[8];  // in cell units from the bottom-left of the picture
    float invDepth[8];
  };
  bool Project(const Matrix4& boxToWorld, float minDepth, Corners& out) const;

  Matrix4 viewProj{1};
  Vector3 eye{0};
  float nearPlane = 0;
  int cellsX = 0, cellsY = 0;
  bool empty = true;
  std::vector<float> cover;
};

}  // namespace pv
