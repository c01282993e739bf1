/*
 * Predicts where a vehicle will drive and tests whether an obstacle's footprint lies in that
 * strip. Ahead steps a copy of the follower's state along its path and records two trails of
 * ground points; Touches then measures the distance from those trails to the footprint's edges.
 * The geometry is flat: a Vector2 holds world x and z, and height plays no part.
 */
#include "traffic/WayCorridor.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "traffic/CurvedMove.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"

namespace pv {
namespace {

float Cross(const Vector2& a, const Vector2& b) {
  return a.x * b.y - a.y * b.x;
}

// Clamping t keeps the nearest point on the segment: for p (5,0) and a segment from (0,0) to
// (2,0), t is 2.5, cut to 1, and the distance is 3. A segment of almost no length counts as the
// point a, which avoids dividing by zero.
float PointToSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 < 1e-9f ? 0 : std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Segments that truly cross are 0 apart. Otherwise the shortest distance involves an end point, so
// four point tests suffice; touching or overlapping segments also come out as 0 there.
float SegmentToSegment(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
  return std::min(
      {PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}

// A point is inside a convex polygon when it is never on the left of one edge and on the right of
// another. This works for either winding, and a point on the border counts as inside.
bool Inside(const Vector2& p, std::span<const Vector2> polygon) {
  bool left = false, right = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const float side = Cross(polygon[(i + 1) % polygon.size()] - polygon[i], p - polygon[i]);
    left = left || side > 0;
    right = right || side < 0;
  }
  return !(left && right);
}

}  // namespace

WayCorridor WayCorridor::Ahead(const PathFollower& follower, float length, float halfWidth, float noseAhead) {
  WayCorridor strip;
  strip.halfWidth = halfWidth;
  Vector3 at = follower.transform->Position();
  Quaternion facing = follower.transform->Rotation();
  auto mark = [&] {
    const Vector3 nose = at + facing * math::FORWARD * noseAhead;
    strip.line.emplace_back(at.x, at.z);
    strip.nose.emplace_back(nose.x, nose.z);
  };
  mark();
  const PathController* path = follower.path.Get();
  if (!path || path->nodeCount < 2) {
    at += facing * math::FORWARD * length;
    mark();
    return strip;
  }
  // The follower's own walk, stepped ahead: it rounds its corners well inside the waypoints.
  int target = follower.GetCurrentPoint(), noMod = follower.GetCurrentPointNoMod();
  // Working copies: NextTarget moves these on while the follower keeps its own.
  float reach = follower.actualReachDistance;
  // The floor of 1 lets the walk advance even when the base speed is 0.
  const float speed = std::max(follower.StartSpeed(), 1.0f);
  for (int i = 0; i < MAX_STEPS && length > 0; ++i) {
    const Vector3 d = path->GetNodePos(target) - at;
    const Quaternion turned =
        glm::slerp(facing, CurvedMove::LookAlong(d, facing), STEP * follower.rotationSpeed);
    // Slows the walk in bends: 1 with the target straight ahead, 0 at a right angle. At speed 10 a
    // step covers 1 m when aligned and 0.5 m at 60 degrees.
    const float alignment = glm::dot(math::Normalized(d), facing * math::FORWARD);
    const float moved = STEP * speed * alignment;
    at += facing * math::FORWARD * moved;
    facing = turned;
    length -= std::abs(moved);
    // Compares a squared distance, so a reach of 4 means 2 m.
    if (math::SqrMagnitude(d) <= reach) path->NextTarget(target, noMod, reach);
    // Every second step is enough for the trail; the last one is marked too so the strip keeps its
    // full length.
    if (i % 2 == 1 || length <= 0) mark();
  }
  return strip;
}

bool WayCorridor::Touches(std::span<const Vector2> footprint) const {
  if (footprint.empty() || line.empty()) return false;
  // A middle trail lying wholly inside a large footprint may come near no edge, so its start is
  // tested separately.
  if (Inside(line.front(), footprint)) return true;
  for (const auto* trail : {&line, &nose})
    for (size_t i = 0; i + 1 < trail->size(); ++i)
      for (size_t k = 0; k < footprint.size(); ++k)
        if (SegmentToSegment((*trail)[i], (*trail)[i + 1], footprint[k],
                             footprint[(k + 1) % footprint.size()]) <= halfWidth)
          return true;
  return false;
}

}  // namespace pv
