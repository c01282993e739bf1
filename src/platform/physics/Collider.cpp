/*
 * Moves a collider in and out of the physics world: enabling queues it, disabling or destruction
 * removes it, and the world pointer taken in OnEnable serves the later calls.
 */
#include "platform/physics/Collider.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pv {

Collider::Collider() = default;

Collider::~Collider() {
  if (world && (inWorld || pending)) world->RemoveCollider(this);
}

pv::Bounds Collider::Bounds() const {
  const Vector3 scale = transform->LossyScale();
  const Quaternion rotation = transform->Rotation();
  // Scale applies before rotation: center (1, 0, 0) under scale 2 shifts the shape 2 units along
  // the object's rotated X axis.
  const Vector3 position = transform->Position() + rotation * (center * scale);
  return ComputeBounds(position, rotation, scale);
}

void Collider::Refresh() {
  if (!world || !IsActiveAndEnabled()) return;
  world->RemoveCollider(this);
  world->QueueCollider(this);
}

btCollisionObject* Collider::CollisionObject() const {
  if (!inWorld) return nullptr;
  // A solid collider of a body has no object of its own, so the body's is returned.
  if (object) return object.get();
  return attached ? static_cast<btCollisionObject*>(attached->Body()) : nullptr;
}

void Collider::OnEnable() {
  world = PhysicsWorld::Current();
  if (world) world->QueueCollider(this);
}

void Collider::OnDisable() {
  if (world) world->RemoveCollider(this);
}

}  // namespace pv
