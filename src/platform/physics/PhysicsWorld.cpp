#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectKind.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {
PhysicsWorld* current = nullptr;

// Bullet damps by v *= (1 - d)^dt; our drag means v *= 1 - drag * dt per step.
float ToBulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  const float perStep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

btTransform ObjectPose(const Transform* t) { return ToBt(t->Position(), t->Rotation()); }

btTransform ColliderPose(const Collider* c, const Transform* t) {
  const Quaternion r = t->Rotation();
  return ToBt(t->Position() + r * (c->center * t->LossyScale()), r);
}

btTransform Offset(const Vector3& p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }

// pose * Offset(p), without the multiplication in the common case of no offset.
btTransform Shifted(const btTransform& pose, const Vector3& p) {
  if (p == Vector3(0)) return pose;
  return btTransform(pose.getBasis(), pose * ToBt(p));
}
}  // namespace

// Decides which pairs of objects the broadphase keeps: only those that can report or collide.
struct PhysicsAccess : btOverlapFilterCallback {
  const PhysicsWorld::Impl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  static bool IsDynamic(const Rigidbody* r) { return r && !r->appliedKinematic; }
  static void UpdateAabbs(btCollisionWorld& world, const Rigidbody* r) {
    if (r->inWorld && r->body->isActive()) world.updateSingleAabb(r->body.get());
    for (size_t i = r->solidCount; i < r->colliders.size(); ++i) world.updateSingleAabb(r->colliders[i]->object.get());
  }
  static void SaveKinematicState(Rigidbody* r, btScalar timeStep) {
    if (r->inWorld && r->appliedKinematic) r->body->saveKinematicState(timeStep);
  }
  static bool HasSolids(const btCollisionObject* o) {
    return KindOf(o) != ObjectKind::BODY || static_cast<const Rigidbody*>(o->getUserPointer())->solidCount > 0;
  }
};

// Bullet's world walks every object each step to refresh bounds and kinematic velocities. Ours
// walks only what can move: the rigid bodies and the triggers that ride on them. Static objects
// are refreshed one by one when their Transform moves them.
class MoversOnlyWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  const std::vector<Rigidbody*>* bodies = nullptr;
  // Endless grounds are refreshed every step like movers. That keeps them in the broadphase's
  // small tree of moving proxies: in the big tree of static ones their endless bounds would make
  // every node above them endless too, and every ray would walk all of those.
  std::vector<btCollisionObject*> grounds;

  // Bullet counts kinematic bodies (mass 0) as static, so both walks go over our list of bodies.
  void updateAabbs() override {
    for (Rigidbody* r : *bodies) PhysicsAccess::UpdateAabbs(*this, r);
    for (btCollisionObject* g : grounds) updateSingleAabb(g);
  }
  void saveKinematicState(btScalar timeStep) override {
    for (Rigidbody* r : *bodies) PhysicsAccess::SaveKinematicState(r, timeStep);
  }
};

struct PhysicsWorld::Impl {
  // Declared before the world, so that they outlive it.
  btEmptyShape emptyShape;
  PhysicsAccess filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  MoversOnlyWorld world{&dispatcher, &broadphase, &solver, &config};
  PairTracker tracker;
  std::array<uint32_t, 32> layerMatrix;  // bit b of row a: layers a and b collide
  uint32_t nextId = 1;
  float fixedDt = 0.02f;
  std::vector<Collider*> pendingColliders;
  std::vector<Rigidbody*> pendingBodies;
  std::vector<Collider*> statics;
  std::vector<Transform*> staticTransforms;  // same order: the per-step scan reads only these
  std::vector<Rigidbody*> bodies;
  std::vector<Transform*> moved;

  bool LayersCollide(int a, int b) const {
    return a < 0 || b < 0 || a >= 32 || b >= 32 || ((layerMatrix[static_cast<size_t>(a)] >> b) & 1u);
  }
};

bool PhysicsAccess::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (!o0 || !o1) return false;
  const Rigidbody* r0 = BodyOfObject(o0);
  const Rigidbody* r1 = BodyOfObject(o1);
  if ((!r0 && !r1) || r0 == r1) return false;  // static against static, or parts of one body
  if (!HasSolids(o0) || !HasSolids(o1)) return false;
  if (!impl->LayersCollide(o0->getUserIndex2(), o1->getUserIndex2())) return false;
  if (IsTriggerKind(KindOf(o0)) || IsTriggerKind(KindOf(o1))) return true;
  return IsDynamic(r0) || IsDynamic(r1);
}

namespace {
// The tracker of the world being stepped, for the near callback.
PairTracker* steppingTracker = nullptr;

// Box and sphere colliders with their own objects: their overlap has an exact, cheap test.
bool PlainShape(const btCollisionObject* o) {
  const int type = o->getCollisionShape()->getShapeType();
  return KindOf(o) != ObjectKind::BODY && (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE);
}

bool Overlap(const btCollisionObject* a, const btCollisionObject* b) {
  const btCollisionShape* sa = a->getCollisionShape();
  const btCollisionShape* sb = b->getCollisionShape();
  const bool boxA = sa->getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = sb->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (boxA && boxB)
    return shapes::BoxBox(a->getWorldTransform(), static_cast<const btBoxShape*>(sa)->getHalfExtentsWithMargin(),
                          b->getWorldTransform(), static_cast<const btBoxShape*>(sb)->getHalfExtentsWithMargin());
  if (!boxA && !boxB)
    return shapes::SphereSphere(a->getWorldTransform().getOrigin(), static_cast<const btSphereShape*>(sa)->getRadius(),
                                b->getWorldTransform().getOrigin(), static_cast<const btSphereShape*>(sb)->getRadius());
  const btCollisionObject* box = boxA ? a : b;
  const btCollisionObject* sphere = boxA ? b : a;
  return shapes::SphereBox(sphere->getWorldTransform().getOrigin(),
                           static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius(),
                           box->getWorldTransform(),
                           static_cast<const btBoxShape*>(box->getCollisionShape())->getHalfExtentsWithMargin());
}
}  // namespace

// Trigger pairs need only "do they overlap now". For plain shapes that is an exact test made here,
// without Bullet's contact manifolds. For the others Bullet's manifold is emptied first: Bullet
// keeps contact points from step to step and only moves them with the shapes, which suits resting
// contacts but would keep a sensor that sweeps through a volume inside it for as long as the
// broadphase pair lives. Pairs Bullet skips (both asleep) keep their points, and with them Stay.
static void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!IsTriggerKind(KindOf(o0)) && !IsTriggerKind(KindOf(o1))) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!dispatcher.needsCollision(o0, o1)) return;
  if (PlainShape(o0) && PlainShape(o1) && steppingTracker) {
    if (Overlap(o0, o1))
      steppingTracker->AddTriggerTouch(static_cast<Collider*>(o0->getUserPointer()),
                                       static_cast<Collider*>(o1->getUserPointer()));
    return;
  }
  if (pair.m_algorithm) {
    static btManifoldArray manifolds;  // kept to reuse its storage
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {
  impl->dispatcher.setNearCallback(TriggerAwareNearCallback);
  impl->layerMatrix.fill(0xFFFFFFFFu);
  impl->world.bodies = &impl->bodies;
  impl->filter.impl = impl.get();
  impl->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl->filter);
  impl->world.setGravity(btVector3(0, -9.81f, 0));
  // Static objects sleep and are refreshed one by one when they move, so a step costs nothing
  // for the thousands of volumes that never move.
  impl->world.setForceUpdateAllAabbs(false);
  // Moving proxies get bounds stretched along their motion, so that the broadphase re-inserts
  // them (and searches the tree for new pairs) every few steps instead of every step.
  impl->broadphase.setVelocityPrediction(2.0f);
  previous = current;
  current = this;
  engine = Engine::Current();
}

PhysicsWorld::~PhysicsWorld() {
  impl->tracker.muted = true;
  // Components that outlive the world must not reach back into it.
  auto detach = [&](Collider* c) {
    if (c->object) impl->world.removeCollisionObject(c->object.get());
    c->object.reset();
    c->shape.reset();
    c->world = nullptr;
    c->attached = nullptr;
    c->inWorld = c->pending = false;
  };
  for (Collider* c : impl->pendingColliders) detach(c);
  for (Collider* c : impl->statics) detach(c);
  auto bodies = impl->bodies;
  for (Rigidbody* r : impl->pendingBodies)
    if (std::find(bodies.begin(), bodies.end(), r) == bodies.end()) bodies.push_back(r);
  for (Rigidbody* r : bodies) {
    for (Collider* c : r->colliders) detach(c);
    if (r->inWorld) impl->world.removeRigidBody(r->body.get());
    r->colliders.clear();
    r->body.reset();
    r->compound.reset();
    r->world = nullptr;
    r->inWorld = r->pending = r->joined = false;
  }
  if (current == this) current = previous;
}

PhysicsWorld* PhysicsWorld::Current() {
  // An engine made without a physics world must not reach the world of an engine around it.
  return current && current->engine == Engine::Current() ? current : nullptr;
}

btDiscreteDynamicsWorld* PhysicsWorld::World() const { return &impl->world; }

void PhysicsWorld::AddAction(btActionInterface* action) { impl->world.addAction(action); }

void PhysicsWorld::RemoveAction(btActionInterface* action) { impl->world.removeAction(action); }

size_t PhysicsWorld::PairCount() const { return impl->tracker.PairCount(); }

size_t PhysicsWorld::ObjectCount() const { return static_cast<size_t>(impl->world.getNumCollisionObjects()); }

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl->world.setGravity(ToBt(gravity));
  for (Rigidbody* r : impl->bodies)
    if (r->body && r->appliedGravity && !r->appliedKinematic) {
      r->body->setGravity(ToBt(gravity));
      r->body->activate();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer2 < 0 || layer1 >= 32 || layer2 >= 32) return;
  auto set = [&](int a, int b) {
    uint32_t& row = impl->layerMatrix[static_cast<size_t>(a)];
    row = ignore ? row & ~(1u << b) : row | (1u << b);
  };
  set(layer1, layer2);
  set(layer2, layer1);
  // The broadphase asks the filter only when a pair starts: drop the pairs it would now refuse.
  struct Dropper : btOverlapCallback {
    PhysicsAccess* filter;
    bool processOverlap(btBroadphasePair& pair) override {
      return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
  } dropper;
  dropper.filter = &impl->filter;
  impl->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&dropper, &impl->dispatcher);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  return !impl->LayersCollide(layer1, layer2);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  switch (KindOf(object)) {
    case ObjectKind::BODY: {
      const auto* r = static_cast<const Rigidbody*>(object->getUserPointer());
      if (r->solidCount == 0) return nullptr;
      if (childIndex >= 0 && childIndex < r->compound->getNumChildShapes())
        return static_cast<Collider*>(r->compound->getChildShape(childIndex)->getUserPointer());
      return r->solidCount == 1 ? r->colliders[0] : nullptr;
    }
    case ObjectKind::NONE: return nullptr;
    default: return static_cast<Collider*>(object->getUserPointer());
  }
}

uint32_t PhysicsWorld::SolidLayersOf(const Rigidbody* r) { return r->solidCount ? r->solidLayers : 0; }

// ---- components entering and leaving ----

void PhysicsWorld::QueueCollider(Collider* c) {
  c->world = this;
  if (c->pending || c->inWorld) return;
  c->pending = true;
  impl->pendingColliders.push_back(c);
}

void PhysicsWorld::QueueBody(Rigidbody* r) {
  r->world = this;
  if (!r->body) {
    r->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(r->mass, nullptr, &impl->emptyShape);
    r->body = std::make_unique<btRigidBody>(info);
    r->body->setUserPointer(r);
    r->body->setUserIndex(static_cast<int>(ObjectKind::BODY));
    r->appliedCenterOfMass = r->centerOfMass;
    r->body->setWorldTransform(ObjectPose(r->transform) * Offset(r->centerOfMass));
    r->body->setInterpolationWorldTransform(r->body->getWorldTransform());
    r->appliedMass = -1;  // apply every field when it joins
    r->bodyIndex = static_cast<int>(impl->bodies.size());
    impl->bodies.push_back(r);
    // Colliders already in the world below this body now belong to it.
    for (Collider* c : r->gameObject->GetComponentsInChildren<Collider>()) {
      if (c->inWorld && c->world == this && c->attached != r && c->CanAttachToBody()) {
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
      if (r->body) return r;
  return nullptr;
}

void PhysicsWorld::RemoveCollider(Collider* c) { RemoveColliderImpl(c, false); }

void PhysicsWorld::RemoveColliderImpl(Collider* c, bool bodyGoing) {
  if (c->pending) {
    c->pending = false;
    std::erase(impl->pendingColliders, c);
  }
  if (!c->inWorld) return;
  impl->tracker.EndPairsOf(c);
  Rigidbody* r = c->attached;
  if (c->object) {
    impl->world.removeCollisionObject(c->object.get());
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
  if (!r->body) return;
  SetInBullet(r, false);
  r->joined = false;
  if (r->bodyIndex >= 0) {
    auto& list = impl->bodies;
    const size_t i = static_cast<size_t>(r->bodyIndex);
    list[i] = list.back();
    list[i]->bodyIndex = static_cast<int>(i);
    list.pop_back();
    r->bodyIndex = -1;
  }
  std::vector<Collider*> colliders;
  colliders.swap(r->colliders);
  r->solidCount = 0;
  for (Collider* c : colliders) RemoveColliderImpl(c, true);
  r->body.reset();
  r->compound.reset();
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
    c->bodyOffsetPosition = FromBt(local.getOrigin());
    c->bodyOffsetRotation = FromBt(local.getRotation());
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
  impl->world.addCollisionObject(o, 1, -1);
  // Sleeping static objects are skipped by the per-step bounds update (see the constructor).
  if (!r) o->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::ApplyBodyFields(Rigidbody* r, bool force) {
  btRigidBody* b = r->body.get();
  const bool kinematicChanged = force || r->isKinematic != r->appliedKinematic;
  const bool massChanged = force || r->mass != r->appliedMass;
  const bool gravityChanged = force || r->useGravity != r->appliedGravity;
  const bool dragChanged = force || r->drag != r->appliedDrag || r->angularDrag != r->appliedAngularDrag;
  const bool comChanged = r->centerOfMass != r->appliedCenterOfMass;
  if (!kinematicChanged && !massChanged && !gravityChanged && !dragChanged && !comChanged) return;

  // Bullet reads the kind of a body when it is added, so a changed kind re-adds it.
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

bool PhysicsWorld::WantsBullet(const Rigidbody* r) {
  // A kinematic body with only triggers needs no Bullet body: its triggers are placed by hand.
  return !(r->appliedKinematic && r->solidCount == 0);
}

void PhysicsWorld::SetInBullet(Rigidbody* r, bool in) {
  if (in == r->inWorld) return;
  if (in) impl->world.addRigidBody(r->body.get(), 1, -1);
  else impl->world.removeRigidBody(r->body.get());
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
    if (c->bodyOffsetPosition == Vector3(0) && c->bodyOffsetRotation == Quaternion(1, 0, 0, 0))
      c->object->setWorldTransform(pose);
    else
      c->object->setWorldTransform(pose * ToBt(c->bodyOffsetPosition, c->bodyOffsetRotation));
  }
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() {
  FlushPending();
  auto& moved = impl->moved;
  moved.clear();
  for (Rigidbody* r : impl->bodies) {
    if (!r->joined) continue;
    ApplyBodyFields(r, false);
    btRigidBody* b = r->body.get();
    Transform* t = r->transform;
    const bool byTransform = t->hasChanged;
    if (byTransform) moved.push_back(t);
    const bool placed = r->movePositionPending || r->moveRotationPending || byTransform;
    if (placed) {
      const Vector3 p = r->movePositionPending ? r->movePosition : t->Position();
      const Quaternion q = r->moveRotationPending ? r->moveRotation : t->Rotation();
      b->setWorldTransform(Shifted(ToBt(p, q), r->appliedCenterOfMass));
      if (!r->appliedKinematic) {
        // A dynamic body set by hand is teleported: no sweep from the old pose.
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->activate(true);
        r->movePositionPending = r->moveRotationPending = false;
      }
      // Kinematic bodies keep the old interpolation pose: Bullet derives their velocity from it.
    }
    if (!r->appliedKinematic) {
      r->preStepVelocity = FromBt(b->getLinearVelocity());
      r->preStepAngularVelocity = FromBt(b->getAngularVelocity());
    }
    if (placed || (!r->appliedKinematic && b->isActive())) PlaceBodyTriggers(r);
  }
  const size_t staticCount = impl->statics.size();
  for (size_t i = 0; i < staticCount; ++i) {
    Transform* t = impl->staticTransforms[i];
    if (!t->hasChanged) continue;
    Collider* c = impl->statics[i];
    moved.push_back(t);
    btCollisionObject* o = c->object.get();
    if (t->LossyScale() != c->builtScale) {
      // A new scale needs a new shape; the pairs carry on.
      impl->world.removeCollisionObject(o);
      c->builtScale = t->LossyScale();
      c->shape = c->CreateShape(c->builtScale);
      c->shape->setUserPointer(c);
      o->setCollisionShape(c->shape.get());
      o->setWorldTransform(ColliderPose(c, t));
      impl->world.addCollisionObject(o, 1, -1);
      o->setActivationState(ISLAND_SLEEPING);
    } else {
      o->setWorldTransform(ColliderPose(c, t));
      impl->world.updateSingleAabb(o);
    }
  }
  // Cleared after all colliders of an object were seen.
  for (Transform* t : moved) t->hasChanged = false;
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  if (fixedDeltaTime <= 0) return;
  impl->fixedDt = fixedDeltaTime;
  SyncTransforms();
  impl->tracker.BeginStep();
  steppingTracker = &impl->tracker;
  impl->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  steppingTracker = nullptr;
  ++stepCount;

  for (Rigidbody* r : impl->bodies) {
    if (!r->joined) continue;
    btRigidBody* b = r->body.get();
    Transform* t = r->transform;
    if (r->appliedKinematic) {
      if (r->movePositionPending || r->moveRotationPending) {
        const btTransform pose = Shifted(b->getWorldTransform(), -r->appliedCenterOfMass);
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        t->hasChanged = false;
        r->movePositionPending = r->moveRotationPending = false;
      }
    } else if (b->isActive()) {
      const btTransform pose = Shifted(b->getWorldTransform(), -r->appliedCenterOfMass);
      t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      t->hasChanged = false;
    }
  }
  impl->tracker.Update(impl->dispatcher);
}

void PhysicsWorld::OnShutdown() { impl->tracker.muted = true; }

}  // namespace pv
