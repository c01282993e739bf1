/*
 * Builds a Bullet capsule and its world box from radius, height and direction. Both results start
 * from Scaled, so shape and bounds agree on size.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace pv {

namespace {
struct ScaledCapsule {
  int axis;
  float radius, halfSegment;
};

// Radius scaled by the larger of the two cross axes, length by the capsule's axis.
ScaledCapsule Scaled(const CapsuleCollider& c, const Vector3& scale) {
  const int axis = static_cast<int>(c.direction);
  const Vector3 s = glm::abs(scale);
  const float cross = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = std::max(std::abs(c.radius) * cross, 1e-4f);
  const float length = std::abs(c.height) * s[axis];
  // Bullet takes the length between the cap centres: radius 0.5, height 2, scale (1, 3, 2) along Y
  // give radius 1, length 6, half 2. A too short height clamps to 0, leaving a sphere.
  return {axis, radius, std::max(length * 0.5f - radius, 0.0f)};
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& lossyScale) const {
  const auto [axis, r, half] = Scaled(*this, lossyScale);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, half * 2);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, half * 2);
  return std::make_unique<btCapsuleShape>(r, half * 2);
}

pv::Bounds CapsuleCollider::ComputeBounds(const Vector3& position, const Quaternion& rotation,
                                          const Vector3& lossyScale) const {
  const auto [axis, r, half] = Scaled(*this, lossyScale);
  Vector3 local(0);
  local[axis] = half;
  // The cap centres lie at plus and minus this vector, so one absolute value covers both.
  const Vector3 tip = glm::abs(rotation * local);
  return {position, tip + Vector3(r)};
}

}  // namespace pv
