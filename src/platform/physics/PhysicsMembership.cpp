// How colliders and rigid bodies enter and leave the physics world.
#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"

namespace pv {

using namespace physics_detail;

void PhysicsWorld::QueueCollider(Collider* c) {
  c->world = this;
  if (c->pending || c->inWorld) return;
  c->pending = true;
  impl->pendingColliders.push_back(c);
}

void PhysicsWorld::QueueBody(Rigidbody* r) {
  r->world = this;
  if (!r->body) {
    // Made once and kept until the component goes, so that a vehicle holding Body() never
    // holds a dangling pointer; a disabled body is only out of the world.
    r->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(r->mass, nullptr, &impl->emptyShape);
    r->body = std::make_unique<btRigidBody>(info);
    r->body->setUserPointer(r);
    r->body->setUserIndex(static_cast<int>(ObjectKind::BODY));
    r->appliedCenterOfMass = r->centerOfMass;
  }
  if (!r->registered) {
    r->registered = true;
    r->body->setWorldTransform(ObjectPose(r->transform) * Offset(r->appliedCenterOfMass));
    r->body->setInterpolationWorldTransform(r->body->getWorldTransform());
    r->bodyIndex = static_cast<int>(impl->bodies.size());
    r->body->setUserIndex3(r->bodyIndex);
    impl->bodies.push_back(r);
    // Colliders already in the world below this body that now belong to it move over.
    for (Collider* c : r->gameObject->GetComponentsInChildren<Collider>()) {
      if (c->inWorld && c->world == this && c->attached != r && FindBody(c) == r) {
        RemoveCollider(c);
        QueueCollider(c);
      }
    }
  }
  if (!r->pending) {
    r->pending = true;
    impl->pendingBodies.push_back(r);
  }
}

Rigidbody* PhysicsWorld::FindBody(const Collider* c) {
  if (!c->CanAttachToBody()) return nullptr;
  // The nearest live body: a disabled one (no Bullet body) is passed over.
  for (Transform* t = c->transform; t; t = t->Parent())
    for (Rigidbody* r : t->gameObject->GetComponents<Rigidbody>())
      if (r->registered) return r;
  return nullptr;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  RemoveColliderImpl(c, false);
}

void PhysicsWorld::RemoveColliderImpl(Collider* c, bool bodyGoing) {
  if (c->pending) {
    c->pending = false;
    std::erase(impl->pendingColliders, c);
  }
  if (!c->inWorld) return;
  impl->tracker.EndPairsOf(c);
  Rigidbody* r = c->attached;
  if (c->object) {
    impl->Remove(c->object.get(), c->staticIndex >= 0);
    std::erase(impl->world.grounds, c->object.get());
    if (c->staticIndex >= 0) {
      auto& list = impl->statics;
      const size_t i = static_cast<size_t>(c->staticIndex);
      list[i] = list.back();
      list[i]->staticIndex = static_cast<int>(i);
      list.pop_back();
      impl->staticTransforms[i] = impl->staticTransforms.back();
      impl->staticTransforms.pop_back();
      c->staticIndex = -1;
    } else if (r && !bodyGoing) {
      std::erase(r->colliders, c);
    }
  } else if (r && !bodyGoing) {
    // A solid part of a body: take the body out while its compound changes, it rejoins at the
    // next step or query.
    SetInBullet(r, false);
    r->joined = false;
    r->compound->removeChildShape(c->shape.get());
    std::erase(r->colliders, c);
    r->solidCount--;
    if (r->solidCount == 0) r->body->setCollisionShape(&impl->emptyShape);
    if (!r->pending) {
      r->pending = true;
      impl->pendingBodies.push_back(r);
    }
  }
  c->object.reset();
  c->shape.reset();
  c->attached = nullptr;
  c->inWorld = false;
  impl->tracker.FlushEndedPairs();
}

void PhysicsWorld::RemoveBody(Rigidbody* r) {
  if (r->pending) {
    r->pending = false;
    std::erase(impl->pendingBodies, r);
  }
  if (!r->registered) return;
  r->registered = false;
  SetInBullet(r, false);
  r->joined = false;
  // The colliders free their shapes below: the body lets go of them first.
  r->body->setCollisionShape(&impl->emptyShape);
  r->compound = std::make_unique<btCompoundShape>(true, 0);
  if (r->bodyIndex >= 0) {
    auto& list = impl->bodies;
    const size_t i = static_cast<size_t>(r->bodyIndex);
    list[i] = list.back();
    list[i]->bodyIndex = static_cast<int>(i);
    list[i]->body->setUserIndex3(list[i]->bodyIndex);
    list.pop_back();
    r->bodyIndex = -1;
    r->body->setUserIndex3(-1);
  }
  std::vector<Collider*> colliders;
  colliders.swap(r->colliders);
  r->solidCount = 0;
  for (Collider* c : colliders) RemoveColliderImpl(c, true);
  // Its colliders stay in the scene: they become static, or parts of a body further up.
  for (Collider* c : colliders)
    if (c->IsActiveAndEnabled() && c->world == this) QueueCollider(c);
}

void PhysicsWorld::BuildCollider(Collider* c) {
  c->pending = false;
  Transform* t = c->transform;
  Rigidbody* r = FindBody(c);
  c->id = impl->nextId++;
  c->layer = c->gameObject->layer;
  c->builtTrigger = c->isTrigger;
  c->builtScale = t->LossyScale();
  c->shape = c->CreateShape(c->builtScale);
  c->shape->setUserPointer(c);
  c->attached = r;
  c->inWorld = true;

  if (r && !c->isTrigger) {
    SetInBullet(r, false);
    r->joined = false;
    // Relative to where the body's object is now: the body may not have joined yet.
    const btTransform bodyPose = ObjectPose(r->transform) * Offset(r->appliedCenterOfMass);
    const btTransform local = bodyPose.inverse() * ColliderPose(c, t);
    r->compound->addChildShape(local, c->shape.get());
    r->colliders.insert(r->colliders.begin() + static_cast<long>(r->solidCount), c);
    r->solidCount++;
    if (!r->pending) {
      r->pending = true;
      impl->pendingBodies.push_back(r);
    }
    return;
  }

  c->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = c->object.get();
  o->setCollisionShape(c->shape.get());
  o->setUserPointer(c);
  o->setUserIndex2(c->layer);
  int flags = c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (r) {
    o->setUserIndex(static_cast<int>(ObjectKind::BODY_TRIGGER));
    const btTransform local = ObjectPose(r->transform).inverse() * ColliderPose(c, t);
    const Vector3 offsetPosition = FromBt(local.getOrigin());
    const Quaternion offsetRotation = FromBt(local.getRotation());
    c->bodyOffsetIdentity = offsetPosition == Vector3(0) && offsetRotation == Quaternion(1, 0, 0, 0);
    const btTransform offset = ToBt(offsetPosition, offsetRotation);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        c->bodyOffset[static_cast<size_t>(row * 3 + col)] = offset.getBasis()[row][col];
    for (int k = 0; k < 3; ++k) c->bodyOffset[static_cast<size_t>(9 + k)] = offset.getOrigin()[k];
    o->setWorldTransform(ColliderPose(c, t));
    o->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->setActivationState(DISABLE_DEACTIVATION);
    r->colliders.push_back(c);
  } else {
    o->setUserIndex(static_cast<int>(c->isTrigger ? ObjectKind::STATIC_TRIGGER : ObjectKind::STATIC_SOLID));
    o->setWorldTransform(ColliderPose(c, t));
    o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    if (!c->CanAttachToBody()) impl->world.grounds.push_back(o);
    c->staticIndex = static_cast<int>(impl->statics.size());
    impl->statics.push_back(c);
    impl->staticTransforms.push_back(t);
  }
  if (r)
    impl->world.addCollisionObject(o, 1, -1);
  else
    impl->AddStatic(o);
}

void PhysicsWorld::ApplyBodyFields(Rigidbody* r, bool force) {
  btRigidBody* b = r->body.get();
  const bool kinematicChanged = force || r->isKinematic != r->appliedKinematic;
  const bool massChanged = force || r->mass != r->appliedMass;
  const bool gravityChanged = force || r->useGravity != r->appliedGravity;
  const bool dragChanged = force || r->drag != r->appliedDrag || r->angularDrag != r->appliedAngularDrag;
  const bool comChanged = r->centerOfMass != r->appliedCenterOfMass;
  if (!kinematicChanged && !massChanged && !gravityChanged && !dragChanged && !comChanged) return;

  const bool wasKinematic = r->appliedKinematic;
  // Bullet reads the kind of a body when it is added, so a changed kind re-adds it.
  const bool readd = r->joined && (kinematicChanged || comChanged);
  if (readd) SetInBullet(r, false);
  if (comChanged) {
    // Keep the object where it is: shift the body frame and every part the other way.
    const Vector3 delta = r->centerOfMass - r->appliedCenterOfMass;
    b->setWorldTransform(b->getWorldTransform() * Offset(delta));
    b->setInterpolationWorldTransform(b->getWorldTransform());
    for (int i = 0; i < r->compound->getNumChildShapes(); ++i)
      r->compound->updateChildTransform(i, Offset(-delta) * r->compound->getChildTransform(i), false);
    r->compound->recalculateLocalAabb();
    r->appliedCenterOfMass = r->centerOfMass;
  }
  r->appliedKinematic = r->isKinematic;
  r->appliedMass = r->mass;
  r->appliedGravity = r->useGravity;
  r->appliedDrag = r->drag;
  r->appliedAngularDrag = r->angularDrag;

  int flags = b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (r->isKinematic) {
    b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->setMassProps(0, btVector3(0, 0, 0));
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->setCollisionFlags(flags);
    const float mass = std::max(r->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (r->solidCount > 0) r->compound->calculateLocalInertia(mass, inertia);
    b->setMassProps(mass, inertia);
    // A vehicle keeps its chassis awake with DISABLE_DEACTIVATION; leave that alone.
    if (wasKinematic || b->getActivationState() != DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
    b->activate(true);
  }
  b->updateInertiaTensor();
  if (r->useGravity) {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(r->isKinematic ? btVector3(0, 0, 0) : impl->world.getGravity());
  } else {
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
  b->setDamping(ToBulletDamping(r->drag, impl->fixedDt), ToBulletDamping(r->angularDrag, impl->fixedDt));
  if (readd) SetInBullet(r, WantsBullet(r));
}

float PhysicsAccess::GroundClearance(const Rigidbody* r) {
  // Rounding between the bounds and the transforms Bullet tests with, with room to spare.
  constexpr float MARGIN = 0.05f;
  const btCollisionShape* shape = r->body->getCollisionShape();
  if (r->solidCount == 0 || shape != r->compound.get()) return -1;
  // Bullet tests a convex part against the plane at its points, which the bounds hold; other
  // kinds of part are left to it.
  for (int i = 0; i < r->compound->getNumChildShapes(); ++i)
    if (!r->compound->getChildShape(i)->isConvex()) return -1;
  // A manifold keeps the smaller threshold of its two shapes, or the global one.
  return std::max(shape->getContactBreakingThreshold(gContactBreakingThreshold), gContactBreakingThreshold) +
         MARGIN;
}

bool PhysicsWorld::WantsBullet(const Rigidbody* r) {
  // A kinematic body with only triggers needs no Bullet body: its triggers are placed by hand.
  return !(r->appliedKinematic && r->solidCount == 0);
}

void PhysicsWorld::SetInBullet(Rigidbody* r, bool in) {
  if (in == r->inWorld) return;
  if (in) {
    impl->world.addRigidBody(r->body.get(), 1, -1);
    r->groundClearance = PhysicsAccess::GroundClearance(r);
  } else {
    impl->world.removeRigidBody(r->body.get());
  }
  r->inWorld = in;
}

void PhysicsWorld::FlushPending() {
  while (!impl->pendingColliders.empty() || !impl->pendingBodies.empty()) {
    std::vector<Collider*> colliders;
    colliders.swap(impl->pendingColliders);
    for (Collider* c : colliders)
      if (c->pending) BuildCollider(c);
    std::vector<Rigidbody*> bodies;
    bodies.swap(impl->pendingBodies);
    for (Rigidbody* r : bodies) {
      if (!r->pending || !r->body) continue;
      r->pending = false;
      btRigidBody* b = r->body.get();
      SetInBullet(r, false);
      // The Transform is the truth when a body joins; velocities carry over.
      b->setWorldTransform(ObjectPose(r->transform) * Offset(r->appliedCenterOfMass));
      b->setInterpolationWorldTransform(b->getWorldTransform());
      if (r->solidCount > 0) {
        r->compound->recalculateLocalAabb();
        b->setCollisionShape(r->compound.get());
      } else {
        b->setCollisionShape(&impl->emptyShape);
      }
      r->solidLayers = 0;
      for (size_t i = 0; i < r->solidCount; ++i) r->solidLayers |= 1u << (r->colliders[i]->layer & 31);
      b->setUserIndex2(r->gameObject->layer);
      ApplyBodyFields(r, true);
      SetInBullet(r, WantsBullet(r));
      r->joined = true;
      PlaceBodyTriggers(r);
    }
  }
}

void PhysicsWorld::PlaceBodyTriggers(Rigidbody* r) {
  if (r->colliders.size() == r->solidCount) return;
  const btTransform pose = Shifted(r->body->getWorldTransform(), -r->appliedCenterOfMass);
  for (size_t i = r->solidCount; i < r->colliders.size(); ++i) {
    Collider* c = r->colliders[i];
    if (c->bodyOffsetIdentity) {
      c->object->setWorldTransform(pose);
      continue;
    }
    const std::array<float, 12>& m = c->bodyOffset;
    c->object->setWorldTransform(
        pose * btTransform(btMatrix3x3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]),
                           btVector3(m[9], m[10], m[11])));
  }
}

}  // namespace pv
