#pragma once
#include "platform/physics/Collider.h"

namespace pv {

class BoxCollider : public Collider {
 public:
  Vector3 size{1};  // full edge lengths in local units

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
  pv::Bounds ComputeBounds(const Vector3& position, const Quaternion& rotation,
                           const Vector3& lossyScale) const override;
};

}  // namespace pv
