#pragma once
// How the physics world tags its Bullet objects (internal to the physics folder). The user index
// holds the kind, the user pointer the owner: a Collider for collider objects, a Rigidbody for
// body objects. The user index 2 holds the layer used by the layer matrix.
#include <btBulletCollisionCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace pv {

enum class ObjectKind : int { NONE = 0, STATIC_SOLID, STATIC_TRIGGER, BODY, BODY_TRIGGER };

inline ObjectKind KindOf(const btCollisionObject* o) {
  return static_cast<ObjectKind>(o->getUserIndex());
}
inline bool IsTriggerKind(ObjectKind k) {
  return k == ObjectKind::STATIC_TRIGGER || k == ObjectKind::BODY_TRIGGER;
}

inline Rigidbody* BodyOfObject(const btCollisionObject* o) {
  switch (KindOf(o)) {
    case ObjectKind::BODY:
      return static_cast<Rigidbody*>(o->getUserPointer());
    case ObjectKind::BODY_TRIGGER:
      return static_cast<Collider*>(o->getUserPointer())->AttachedRigidbody();
    default:
      return nullptr;
  }
}

}  // namespace pv
