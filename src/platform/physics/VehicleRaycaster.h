#pragma once
// Wheel rays for btRaycastVehicle that skip triggers, the vehicle's own body and masked layers.
// Unlike Bullet's default raycaster, a trigger between the wheel and the road does not hide the road.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/scene/Layers.h"

namespace pv {

class Collider;
class PhysicsWorld;
class Rigidbody;

class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(PhysicsWorld& world, const Rigidbody* self, LayerMask layerMask = LayerMask::All())
      : world(world), self(self), layerMask(layerMask) {}

  // Returns the hit btCollisionObject (as btRaycastVehicle expects) or null.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  // The collider the last castRay hit (null after a miss), e.g. for the surface under a wheel.
  Collider* LastCollider() const { return lastCollider; }

  PhysicsWorld& world;
  const Rigidbody* self;
  LayerMask layerMask;

 private:
  Collider* lastCollider = nullptr;
};

}  // namespace pv
