#pragma once
#include "platform/physics/Collider.h"

namespace pv {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units, scaled by the largest axis of the world scale

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
  pv::Bounds ComputeBounds(const Vector3& position, const Quaternion& rotation,
                           const Vector3& lossyScale) const override;
};

}  // namespace pv
