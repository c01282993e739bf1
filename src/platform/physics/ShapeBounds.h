#pragma once
// World AABB of an oriented box: the rotation's absolute matrix maps half extents to world ones.
#include "platform/physics/Bounds.h"

namespace pv {

inline Bounds OrientedBoxBounds(const Vector3& position, const Quaternion& rotation,
                                const Vector3& halfExtents) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  Vector3 e(0);
  for (int axis = 0; axis < 3; ++axis) e += glm::abs(r[axis]) * halfExtents[axis];
  return {position, e};
}

}  // namespace pv
