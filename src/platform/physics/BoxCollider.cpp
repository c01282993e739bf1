#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeBounds.h"

namespace pv {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& lossyScale) const {
  // Bullet keeps the margin inside the half extents, so the box stays exactly this size; a thin box
  // needs a smaller margin than the default.
  const Vector3 half = glm::max(glm::abs(size * lossyScale) * 0.5f, Vector3(1e-4f));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  const float smallest = std::min({half.x, half.y, half.z});
  if (smallest < 0.2f) box->setMargin(smallest * 0.2f);
  return box;
}

pv::Bounds BoxCollider::ComputeBounds(const Vector3& position, const Quaternion& rotation,
                                      const Vector3& lossyScale) const {
  return OrientedBoxBounds(position, rotation, glm::abs(size * lossyScale) * 0.5f);
}

}  // namespace pv
