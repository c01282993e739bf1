#pragma once
#include "platform/physics/Collider.h"

namespace pv {

class CapsuleCollider : public Collider {
 public:
  enum class Direction { X_AXIS, Y_AXIS, Z_AXIS };
  float radius = 0.5f;  // local units
  float height = 2.0f;  // total length including both caps (local units); at least 2 * radius
  Direction direction = Direction::Y_AXIS;  // local axis of the length

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
  pv::Bounds ComputeBounds(const Vector3& position, const Quaternion& rotation,
                           const Vector3& lossyScale) const override;
};

}  // namespace pv
