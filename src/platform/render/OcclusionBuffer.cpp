#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pv {

namespace {

// A box with a corner nearer than this (in depth units) is never hidden.
constexpr float MIN_DEPTH = 1e-3f;
// A box is hidden only when the cover is nearer than its nearest corner by this fraction, so
// that a sign flat on a wall stays.
constexpr float MARGIN = 1e-4f;
// Cells whose corner lies this close outside an edge (in cells) still count as outside.
constexpr double EDGE_SLACK = 1e-6;

// a * x + b * y + c, and its least value over the unit cell whose lower-left corner is (x, y).
struct Affine {
  double a = 0, b = 0, c = 0;
  double LeastOverCell(double x, double y) const {
    return a * x + b * y + c + std::min(a, 0.0) + std::min(b, 0.0);
  }
};

// The first cell at or after `v` in one direction, kept to -1 .. cells so it fits an int.
int CellIndex(float v, int cells) {
  return static_cast<int>(std::clamp(std::floor(v), -1.0f, static_cast<float>(cells)));
}

// The convex hull of the points, counter-clockwise (Andrew's monotone chain).
int Hull(std::array<Vector2, 8> p, std::array<Vector2, 9>& out) {
  std::sort(p.begin(), p.end(),
            [](const Vector2& u, const Vector2& v) { return u.x < v.x || (u.x == v.x && u.y < v.y); });
  auto cross = [](const Vector2& o, const Vector2& u, const Vector2& v) {
    return (static_cast<double>(u.x) - o.x) * (static_cast<double>(v.y) - o.y) -
           (static_cast<double>(u.y) - o.y) * (static_cast<double>(v.x) - o.x);
  };
  std::array<Vector2, 17> h;
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  int n = std::max(k - 1, 0);
  std::copy(h.begin(), h.begin() + n, out.begin());
  return n;
}

}  // namespace

void OcclusionBuffer::Begin(const Matrix4& vp, const Vector3& eyePosition, float near, int width,
                            int height) {
  viewProj = vp;
  eye = eyePosition;
  nearPlane = std::max(near, MIN_DEPTH);
  cellsX = std::clamp((width + CELL_PIXELS - 1) / CELL_PIXELS, 1, MAX_CELLS);
  cellsY = std::clamp((height + CELL_PIXELS - 1) / CELL_PIXELS, 1, MAX_CELLS);
  cover.assign(static_cast<size_t>(cellsX) * cellsY, 0.0f);
  empty = true;
}

bool OcclusionBuffer::Project(const Matrix4& boxToWorld, float minDepth, Corners& out) const {
  // The corners are the centre plus or minus half of each axis, in clip space as in the world.
  Matrix4 m = viewProj * boxToWorld;
  Vector4 half[3] = {m[0] * 0.5f, m[1] * 0.5f, m[2] * 0.5f};
  for (int i = 0; i < 8; ++i) {
    Vector4 clip =
        m[3] + (i & 1 ? half[0] : -half[0]) + (i & 2 ? half[1] : -half[1]) + (i & 4 ? half[2] : -half[2]);
    if (!(clip.w >= minDepth)) return false;  // also refuses NaN
    float inv = 1.0f / clip.w;
    out.cell[i] = {(clip.x * inv * 0.5f + 0.5f) * cellsX, (clip.y * inv * 0.5f + 0.5f) * cellsY};
    out.invDepth[i] = inv;
    if (!std::isfinite(out.cell[i].x) || !std::isfinite(out.cell[i].y)) return false;
  }
  return true;
}

void OcclusionBuffer::AddBox(const Matrix4& boxToWorld) {
  if (cover.empty() || std::fabs(glm::determinant(boxToWorld)) < 1e-12f) return;
  Corners c;
  if (!Project(boxToWorld, nearPlane, c)) return;

  // Seen from outside, the eye's ray enters a convex box through the farthest of the planes of
  // the faces turned towards it; on the screen 1 / depth over each plane is affine, so the
  // entry is the least of those planes at every point of the outline.
  Vector3 local = Vector3(glm::inverse(boxToWorld) * Vector4(eye, 1));
  std::array<Affine, 3> planes;
  int planeCount = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(local[axis]) <= 0.5f) continue;  // neither face of this pair is turned to the eye
    int bit = 1 << axis, side = local[axis] > 0 ? bit : 0;
    int face[3], n = 0;
    for (int i = 0; i < 8 && n < 3; ++i)
      if ((i & bit) == side) face[n++] = i;
    // Three corners of the face, not in a line: the first and the two beside it.
    const Vector2 &p0 = c.cell[face[0]], &p1 = c.cell[face[1]], &p2 = c.cell[face[2]];
    double x1 = p1.x - p0.x, y1 = p1.y - p0.y, x2 = p2.x - p0.x, y2 = p2.y - p0.y;
    double det = x1 * y2 - x2 * y1;
    if (std::fabs(det) < 1e-12) continue;  // edge-on: its plane runs through the eye
    double d1 = c.invDepth[face[1]] - c.invDepth[face[0]], d2 = c.invDepth[face[2]] - c.invDepth[face[0]];
    Affine& f = planes[planeCount++];
    f.a = (d1 * y2 - d2 * y1) / det;
    f.b = (x1 * d2 - x2 * d1) / det;
    f.c = c.invDepth[face[0]] - f.a * p0.x - f.b * p0.y;
  }
  if (planeCount == 0) return;  // the eye is inside the box

  std::array<Vector2, 8> points;
  std::copy(std::begin(c.cell), std::end(c.cell), points.begin());
  std::array<Vector2, 9> hull;
  int n = Hull(points, hull);
  if (n < 3) return;
  std::array<Affine, 8> edges;
  float minX = hull[0].x, maxX = minX, minY = hull[0].y, maxY = minY;
  for (int i = 0; i < n; ++i) {
    const Vector2 &a = hull[i], &b = hull[(i + 1) % n];
    // Inside is to the left of each edge of a counter-clockwise outline.
    edges[i].a = -(static_cast<double>(b.y) - a.y);
    edges[i].b = static_cast<double>(b.x) - a.x;
    edges[i].c = -(edges[i].a * a.x + edges[i].b * a.y);
    minX = std::min(minX, a.x), maxX = std::max(maxX, a.x);
    minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
  }
  int x0 = std::max(CellIndex(minX, cellsX), 0), x1 = std::min(CellIndex(std::ceil(maxX), cellsX), cellsX);
  int y0 = std::max(CellIndex(minY, cellsY), 0), y1 = std::min(CellIndex(std::ceil(maxY), cellsY), cellsY);
  for (int y = y0; y < y1; ++y) {
    // Along a row every edge bounds the cells wholly inside from one side.
    double lo = x0, hi = x1 - 1;
    for (int i = 0; i < n && lo <= hi; ++i) {
      const Affine& e = edges[i];
      double k = e.LeastOverCell(0, y);  // least over the cell at x is e.a * x + k
      if (e.a > 0)
        lo = std::max(lo, std::ceil(-k / e.a + EDGE_SLACK));
      else if (e.a < 0)
        hi = std::min(hi, std::floor(-k / e.a - EDGE_SLACK));
      else if (k < 0)
        hi = lo - 1;
    }
    if (lo > hi) continue;
    float* row = cover.data() + static_cast<size_t>(y) * cellsX;
    float slope[3], start[3];
    for (int i = 0; i < planeCount; ++i) {
      slope[i] = static_cast<float>(planes[i].a);
      start[i] = static_cast<float>(planes[i].LeastOverCell(0, y));
    }
    for (int x = static_cast<int>(lo), last = static_cast<int>(hi); x <= last; ++x) {
      float farthest = slope[0] * x + start[0];  // as 1 / depth
      for (int i = 1; i < planeCount; ++i) farthest = std::min(farthest, slope[i] * x + start[i]);
      if (farthest > row[x]) row[x] = farthest, empty = false;
    }
  }
}

bool OcclusionBuffer::Hides(const Matrix4& boxToWorld) const {
  if (empty) return false;
  Corners c;
  if (!Project(boxToWorld, MIN_DEPTH, c)) return false;
  float minX = c.cell[0].x, maxX = minX, minY = c.cell[0].y, maxY = minY, nearest = c.invDepth[0];
  for (int i = 1; i < 8; ++i) {
    minX = std::min(minX, c.cell[i].x), maxX = std::max(maxX, c.cell[i].x);
    minY = std::min(minY, c.cell[i].y), maxY = std::max(maxY, c.cell[i].y);
    nearest = std::max(nearest, c.invDepth[i]);
  }
  int x0 = std::max(CellIndex(minX, cellsX), 0), x1 = std::min(CellIndex(maxX, cellsX), cellsX - 1);
  int y0 = std::max(CellIndex(minY, cellsY), 0), y1 = std::min(CellIndex(maxY, cellsY), cellsY - 1);
  if (x0 > x1 || y0 > y1) return false;  // off the picture: for the frustum test to say
  const float needed = nearest * (1 + MARGIN);
  for (int y = y0; y <= y1; ++y) {
    const float* row = cover.data() + static_cast<size_t>(y) * cellsX;
    for (int x = x0; x <= x1; ++x)
      if (!(row[x] > needed)) return false;
  }
  return true;
}

}  // namespace pv
