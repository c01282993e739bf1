/*
 * Filters the hits of a physics ray down to the first one that is solid and does not belong to the
 * asking object.
 */
#include "platform/physics/SolidRaycast.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace pv {

std::optional<RaycastHit> SolidRaycast::Nearest(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, const Transform* self,
                                                LayerMask layerMask) {
  // The loop returns the first hit that passes the filters, so it relies on RaycastAll listing
  // hits from near to far.
  for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, maxDistance, layerMask,
                                                   Physics::QueryTriggerInteraction::IGNORE)) {
    if (hit.collider && hit.collider->isTrigger) continue;
    if (self) {
      if (hit.transform && hit.transform->IsChildOf(*self)) continue;
      // Catches a collider placed outside self's hierarchy whose body is inside it.
      if (hit.rigidbody && hit.rigidbody->transform->IsChildOf(*self)) continue;
    }
    return hit;
  }
  return std::nullopt;
}

std::optional<RaycastHit> SolidRaycast::Between(const Vector3& from, const Vector3& to, const Transform* self,
                                                LayerMask layerMask) {
  const float length = math::Distance(from, to);
  // Points this close give no usable direction, so they count as no hit.
  if (length < 1e-4f) return std::nullopt;
  return Nearest(from, to - from, length, self, layerMask);
}

}  // namespace pv
