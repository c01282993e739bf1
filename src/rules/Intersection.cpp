/*
 * Turns world points on an intersection volume into side numbers, and a pair of side numbers into
 * the direction driven.
 */
#include "rules/Intersection.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace pv {

int Intersection::CalculateGateIndex(const Transform& volume, const Vector3& worldPoint) {
  const Vector3 v = math::Normalized(volume.InverseTransformPoint(worldPoint));
  const float f = v.z;
  const float r = v.x;
  if (std::fabs(f) > std::fabs(r)) return f > 0 ? GATE2 : GATE0;
  return r > 0 ? GATE3 : GATE1;
}

Intersection::Direction Intersection::DirectionOf(int enter, int exit) {
  // The + 4 lifts negative remainders: enter 3, exit 0 gives -3 % 4 = -3, then 1, which is LEFT.
  return static_cast<Direction>((((exit - enter) % 4) + 4) % 4);
}

}  // namespace pv
