/*
 * Builds the Bullet sphere and its bounds from one shared radius, so the two agree.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace pv {

namespace {
float ScaledRadius(float radius, const Vector3& s) {
  // Mirrored scales count by size and the floor avoids a zero radius: 0.5 with scale (1, -3, 2)
  // gives 1.5.
  const Vector3 a = glm::abs(s);
  return std::max(std::abs(radius) * std::max({a.x, a.y, a.z}), 1e-4f);
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& lossyScale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(radius, lossyScale));
}

pv::Bounds SphereCollider::ComputeBounds(const Vector3& position, const Quaternion&,
                                         const Vector3& lossyScale) const {
  return {position, Vector3(ScaledRadius(radius, lossyScale))};
}

}  // namespace pv
