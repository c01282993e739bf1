#include "platform/physics/GroundCollider.h"

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include "platform/physics/ShapeBounds.h"

namespace pv {

std::unique_ptr<btCollisionShape> GroundCollider::CreateShape(const Vector3&) const {
  // The plane through the collider's origin with its local up as normal.
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

pv::Bounds GroundCollider::ComputeBounds(const Vector3& position, const Quaternion& rotation,
                                         const Vector3&) const {
  return OrientedBoxBounds(position, rotation, Vector3(EXTENT, 0, EXTENT));
}

}  // namespace pv
