#pragma once
// Gate geometry of an intersection volume, shared by the route judge, the red-light rule, the
// traffic lights and traffic. Gates are the four sides in the volume's own axes: GATE2 on +z,
// GATE0 on -z, GATE3 on +x, GATE1 on -x. Walking the sides clockwise seen from above gives
// 0, 1, 2, 3, so (exit - enter) mod 4 is the direction taken.
#include <cstdint>

#include "platform/math/Math.h"

namespace pv {

class Transform;

class Intersection {
 public:
  enum Gate : int32_t { GATE0 = 0, GATE1 = 1, GATE2 = 2, GATE3 = 3 };
  enum Direction : int32_t { BACK = 0, LEFT = 1, FORWARD = 2, RIGHT = 3 };

  // Gate of a world point on the volume: the point in the volume's local space, normalised; the
  // larger of |z| and |x| picks the axis, ties go to the x axis (gate 3 or gate 1).
  static int CalculateGateIndex(const Transform& volume, const Vector3& worldPoint);
  // Direction of a pass that entered at `enter` and left at `exit` (floored modulo).
  static Direction DirectionOf(int enter, int exit);
};

}  // namespace pv
