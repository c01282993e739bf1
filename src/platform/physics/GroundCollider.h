#pragma once
// An endless flat ground: the plane through the object's position (plus center) facing its up axis.
// Always static, even under a Rigidbody. Its Bounds are a thin slab EXTENT wide.
#include "platform/physics/Collider.h"

namespace pv {

class GroundCollider : public Collider {
 public:
  static constexpr float EXTENT = 100000.0f;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
  pv::Bounds ComputeBounds(const Vector3& position, const Quaternion& rotation,
                           const Vector3& lossyScale) const override;
  bool CanAttachToBody() const override { return false; }
};

}  // namespace pv
