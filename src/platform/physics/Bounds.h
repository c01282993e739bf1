#pragma once
// An axis-aligned box in world space (world units).
#include "platform/math/Math.h"

namespace pv {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  // half the size on each axis, never negative

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // The point itself when inside, else the nearest point on the surface.
  Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }
  bool Intersects(const Bounds& o) const {
    const Vector3 d = glm::abs(center - o.center), r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
};

}  // namespace pv
