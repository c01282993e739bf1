#pragma once
// The nearest solid thing along a ray that is not part of the one asking: triggers are passed
// through, and so is every collider on `self` or under it and every collider of a body that sits
// there. Cameras use it to stay in front of walls, walkers to stop at them, probes to see past
// their own capsule.
#include <optional>

#include "platform/physics/Physics.h"

namespace pv {

class Transform;

class SolidRaycast {
 public:
  // `self` may be null (nothing is skipped but triggers).
  static std::optional<RaycastHit> Nearest(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           const Transform* self,
                                           LayerMask layerMask = Physics::DEFAULT_RAYCAST_LAYERS);
  // The same on the segment from `from` to `to`.
  static std::optional<RaycastHit> Between(const Vector3& from, const Vector3& to, const Transform* self,
                                           LayerMask layerMask = Physics::DEFAULT_RAYCAST_LAYERS);
};

}  // namespace pv
