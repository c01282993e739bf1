/*
 * Answers Bullet's wheel rays with a filtered world raycast and remembers the collider that was
 * hit.
 */
#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace pv {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  // Cleared before any early return, so a miss never leaves the previous collider behind.
  lastCollider = nullptr;
  const Vector3 a = FromBt(from), b = FromBt(to);
  const float length = glm::length(b - a);
  // Written this way round to reject NaN as well as zero length.
  if (!(length > 0)) return nullptr;
  auto hit =
      world.Raycast(a, (b - a) / length, length, layerMask, Physics::QueryTriggerInteraction::IGNORE, self);
  if (!hit) return nullptr;
  result.m_hitPointInWorld = ToBt(hit->point);
  result.m_hitNormalInWorld = ToBt(hit->normal);
  // A hit 2 along a ray of length 4 gives 0.5.
  result.m_distFraction = hit->distance / length;
  lastCollider = hit->collider;
  return hit->collider->CollisionObject();
}

}  // namespace pv
