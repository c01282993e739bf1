#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeMath.h"

namespace pv {

using namespace physics_detail;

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
// The world being stepped and its tracker, for the near callback.
PhysicsWorld* steppingWorld = nullptr;
PairTracker* steppingTracker = nullptr;

bool PlainType(int type) {
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

// Box and sphere colliders with their own objects: their overlap has an exact, cheap test.
bool PlainShape(const btCollisionObject* o) {
  return KindOf(o) != ObjectKind::BODY && PlainType(o->getCollisionShape()->getShapeType());
}

bool IsPlane(const btCollisionObject* o) {
  return o->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE;
}

// A body whose solid parts are all boxes and spheres: each part is tested like a plain shape.
bool PlainCompound(const btCollisionObject* o) {
  if (KindOf(o) != ObjectKind::BODY) return false;
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (!PlainType(compound->getChildShape(i)->getShapeType())) return false;
  return true;
}

bool Overlap(const btTransform& ta, const btCollisionShape* sa, const btTransform& tb,
             const btCollisionShape* sb) {
  const bool boxA = sa->getShapeType() == BOX_SHAPE_PROXYTYPE,
             boxB = sb->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (boxA && boxB)
    return shapes::BoxBox(ta, static_cast<const btBoxShape*>(sa)->getHalfExtentsWithMargin(), tb,
                          static_cast<const btBoxShape*>(sb)->getHalfExtentsWithMargin());
  if (!boxA && !boxB)
    return shapes::SphereSphere(ta.getOrigin(), static_cast<const btSphereShape*>(sa)->getRadius(),
                                tb.getOrigin(), static_cast<const btSphereShape*>(sb)->getRadius());
  const btTransform& box = boxA ? ta : tb;
  const btTransform& sphere = boxA ? tb : ta;
  const btCollisionShape* boxShape = boxA ? sa : sb;
  const btCollisionShape* sphereShape = boxA ? sb : sa;
  return shapes::SphereBox(sphere.getOrigin(), static_cast<const btSphereShape*>(sphereShape)->getRadius(),
                           box, static_cast<const btBoxShape*>(boxShape)->getHalfExtentsWithMargin());
}

bool Overlap(const btCollisionObject* a, const btCollisionObject* b) {
  return Overlap(a->getWorldTransform(), a->getCollisionShape(), b->getWorldTransform(),
                 b->getCollisionShape());
}

// A box or sphere against the endless ground plane: the shape's deepest point along the plane's
// normal lies on or below it.
bool OverlapPlane(const btCollisionObject* convex, const btCollisionObject* plane) {
  const auto* shape = static_cast<const btConvexShape*>(convex->getCollisionShape());
  const auto* planeShape = static_cast<const btStaticPlaneShape*>(plane->getCollisionShape());
  const btTransform& convexPose = convex->getWorldTransform();
  const btTransform& planePose = plane->getWorldTransform();
  const btVector3 normal = planePose.getBasis() * planeShape->getPlaneNormal();
  // -normal * basis is the direction in the shape's own frame.
  const btVector3 deepest = convexPose(shape->localGetSupportingVertex(-normal * convexPose.getBasis()));
  return normal.dot(deepest - planePose.getOrigin()) - planeShape->getPlaneConstant() <= 0;
}

// Trigger against a body of boxes and spheres, part by part. A pair Bullet would skip (both
// asleep) keeps the touches it had, as a kept contact manifold would.
void TouchCompound(const btCollisionObject* trigger, const btCollisionObject* body, bool tested) {
  auto* sensor = static_cast<Collider*>(trigger->getUserPointer());
  const auto* compound = static_cast<const btCompoundShape*>(body->getCollisionShape());
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const btCollisionShape* part = compound->getChildShape(i);
    auto* collider = static_cast<Collider*>(part->getUserPointer());
    const bool touching = tested ? Overlap(trigger->getWorldTransform(), trigger->getCollisionShape(),
                                           body->getWorldTransform() * compound->getChildTransform(i), part)
                                 : steppingTracker->Touched(sensor, collider);
    if (touching) steppingTracker->AddTriggerTouch(sensor, collider);
  }
}

}  // namespace

bool PhysicsAccess::ClearOfGround(const btBroadphasePair& pair, uint32_t collected) {
  if (!pair.m_algorithm) return false;
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const bool groundFirst = IsPlane(o0);
  const btCollisionObject* ground = groundFirst ? o0 : o1;
  const btCollisionObject* body = groundFirst ? o1 : o0;
  if (!IsPlane(ground) || KindOf(body) != ObjectKind::BODY) return false;
  const auto* r = static_cast<const Rigidbody*>(body->getUserPointer());
  if (r->groundClearance < 0 || r->contactsAt == collected) return false;
  // The body's bounds as this step's update left them; a body asleep keeps old ones, but then
  // Bullet tests nothing either (the ground never wakes).
  const btBroadphaseProxy* bounds = groundFirst ? pair.m_pProxy1 : pair.m_pProxy0;
  const auto* plane = static_cast<const btStaticPlaneShape*>(ground->getCollisionShape());
  const btTransform& pose = ground->getWorldTransform();
  const btVector3 normal = pose.getBasis() * plane->getPlaneNormal();
  const btVector3 center = (bounds->m_aabbMax + bounds->m_aabbMin) * 0.5f;
  const btVector3 half = (bounds->m_aabbMax - bounds->m_aabbMin) * 0.5f;
  const btScalar lowest =
      normal.dot(center - pose.getOrigin()) - plane->getPlaneConstant() - half.dot(normal.absolute());
  return lowest > r->groundClearance;  // false for NaN bounds
}

bool PhysicsAccess::SkipGroundTest(PhysicsWorld& world, const btBroadphasePair& pair) {
  if (!world.skipClearGround || !ClearOfGround(pair, world.impl->tracker.Collected())) return false;
  ++world.groundTestsSkipped;
  return true;
}

namespace {
void ClearManifolds(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  static btManifoldArray manifolds;  // kept to reuse its storage
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// Trigger pairs that are answered here without Bullet's algorithms: plain shapes with each other,
// with the ground plane, and with bodies made of plain shapes. False leaves the pair to Bullet.
bool ExactTriggerPair(btBroadphasePair& pair, const btCollisionObject* o0, const btCollisionObject* o1,
                      bool needed) {
  if (!steppingTracker) return false;
  const bool plain0 = PlainShape(o0), plain1 = PlainShape(o1);
  if (plain0 && plain1) {
    if (needed && Overlap(o0, o1))
      steppingTracker->AddTriggerTouch(static_cast<Collider*>(o0->getUserPointer()),
                                       static_cast<Collider*>(o1->getUserPointer()));
    return true;
  }
  if (!plain0 && !plain1) return false;
  const btCollisionObject* sensor = plain0 ? o0 : o1;
  const btCollisionObject* other = plain0 ? o1 : o0;
  if (!IsTriggerKind(KindOf(sensor))) return false;
  if (IsPlane(other)) {
    if (!needed) return false;  // a kept manifold answers for a sleeping pair
    if (pair.m_algorithm) ClearManifolds(pair);
    if (OverlapPlane(sensor, other))
      steppingTracker->AddTriggerTouch(static_cast<Collider*>(sensor->getUserPointer()),
                                       static_cast<Collider*>(other->getUserPointer()));
    return true;
  }
  if (!PlainCompound(other)) return false;
  // Points left from a time Bullet handled this pair would be read as touches.
  ClearManifolds(pair);
  TouchCompound(sensor, other, needed);
  return true;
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
    // A car on its wheels never touches the ground with its body: most steps there is nothing
    // for Bullet to find.
    if (steppingWorld && PhysicsAccess::SkipGroundTest(*steppingWorld, pair)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  const bool needed = dispatcher.needsCollision(o0, o1);
  if (ExactTriggerPair(pair, o0, o1, needed) || !needed) return;
  ClearManifolds(pair);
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
}

PhysicsWorld::~PhysicsWorld() {
  impl->tracker.muted = true;
  // Components that outlive the world must not reach back into it.
  auto detach = [&](Collider* c) {
    if (c->object) impl->Remove(c->object.get(), c->staticIndex >= 0);
    c->staticIndex = -1;
    c->object.reset();
    c->shape.reset();
    c->world = nullptr;
    c->attached = nullptr;
    c->inWorld = c->pending = false;
  };
  for (Collider* c : impl->pendingColliders) detach(c);
  for (Collider* c : impl->statics) detach(c);
  // Pending bodies are registered ones, so they are all in the list.
  for (Rigidbody* r : impl->bodies) {
    for (Collider* c : r->colliders) detach(c);
    if (r->inWorld) impl->world.removeRigidBody(r->body.get());
    r->colliders.clear();
    r->body.reset();
    r->compound.reset();
    r->world = nullptr;
    r->inWorld = r->pending = r->joined = r->registered = false;
  }
}

PhysicsWorld* PhysicsWorld::Current() {
  // Through the engine, as every module: an engine made without a physics world does not reach
  // the world of an engine around it, and a world that is gone is never handed out.
  Engine* e = Engine::Current();
  return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

btDiscreteDynamicsWorld* PhysicsWorld::World() const {
  return &impl->world;
}

void PhysicsWorld::AddAction(btActionInterface* action) {
  impl->world.addAction(action);
}

void PhysicsWorld::RemoveAction(btActionInterface* action) {
  impl->world.removeAction(action);
}

size_t PhysicsWorld::PairCount() const {
  return impl->tracker.PairCount();
}

Vector3 PhysicsWorld::Gravity() const {
  return FromBt(impl->world.getGravity());
}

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
  const bool was = impl->LayersCollide(layer1, layer2);
  set(layer1, layer2);
  set(layer2, layer1);
  if (!ignore) {
    if (was) return;
    // Pairs refused before are found only when a proxy enters the broadphase anew: put every
    // mover back in (the pairs between static objects never count).
    for (Rigidbody* r : impl->bodies) {
      if (r->inWorld) {
        SetInBullet(r, false);
        SetInBullet(r, true);
      }
      for (size_t i = r->solidCount; i < r->colliders.size(); ++i) {
        btCollisionObject* o = r->colliders[i]->object.get();
        impl->world.removeCollisionObject(o);
        impl->world.addCollisionObject(o, 1, -1);
      }
    }
    for (btCollisionObject* g : impl->world.grounds) {
      impl->RemoveStatic(g);
      impl->AddStatic(g);
    }
    return;
  }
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
    case ObjectKind::NONE:
      return nullptr;
    default:
      return static_cast<Collider*>(object->getUserPointer());
  }
}

uint32_t PhysicsWorld::SolidLayersOf(const Rigidbody* r) {
  return r->solidCount ? r->solidLayers : 0;
}

// ---- the step ----

void PhysicsWorld::SyncBody(Rigidbody* r, btRigidBody* b, Transform* t) {
  ApplyBodyFields(r, false);
  const bool byTransform = t->HasChanged();
  if (byTransform) impl->moved.push_back(t);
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

void PhysicsWorld::SyncTransforms() {
  FlushPending();
  auto& moved = impl->moved;
  moved.clear();
  auto& stepBodies = impl->stepBodies;
  stepBodies.clear();
  impl->kinematicInBullet = 0;
  for (Rigidbody* r : impl->bodies) {
    btRigidBody* b = r->body.get();
    Transform* t = r->transform;
    if (r->joined) SyncBody(r, b, t);
    const uint8_t flags = (r->joined ? StepBody::JOINED : 0) | (r->inWorld ? StepBody::IN_BULLET : 0) |
                          (r->appliedKinematic ? StepBody::KINEMATIC : 0) |
                          (r->colliders.size() > r->solidCount ? StepBody::TRIGGERS : 0) |
                          (r->appliedCenterOfMass != Vector3(0) ? StepBody::SHIFTED : 0);
    if (r->inWorld && r->appliedKinematic) ++impl->kinematicInBullet;
    stepBodies.push_back({b, t, r, flags, Vector3(0), Quaternion(1, 0, 0, 0)});
  }
  const size_t staticCount = impl->statics.size();
  for (size_t i = 0; i < staticCount; ++i) {
    Transform* t = impl->staticTransforms[i];
    if (!t->HasChanged()) continue;
    Collider* c = impl->statics[i];
    moved.push_back(t);
    btCollisionObject* o = c->object.get();
    const Vector3 scale = t->LossyScale();
    if (scale != c->builtScale) {
      // A new scale needs a new shape; the pairs carry on.
      impl->RemoveStatic(o);
      c->builtScale = scale;
      c->shape = c->CreateShape(scale);
      c->shape->setUserPointer(c);
      o->setCollisionShape(c->shape.get());
      o->setWorldTransform(ColliderPose(c, t));
      impl->AddStatic(o);
    } else {
      o->setWorldTransform(ColliderPose(c, t));
      impl->world.updateSingleAabb(o);
    }
  }
  // Cleared after all colliders of an object were seen.
  for (Transform* t : moved) t->ClearChanged();
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  if (fixedDeltaTime <= 0) return;
  impl->fixedDt = fixedDeltaTime;
  SyncTransforms();
  impl->tracker.BeginStep();
  steppingWorld = this;
  steppingTracker = &impl->tracker;
  impl->solver.skipEmpty = solverSkipsEmptyManifolds;
  impl->world.mergePasses = mergesBodyPasses;
  impl->world.stepBodies = &impl->stepBodies;
  impl->world.kinematicInBullet = impl->kinematicInBullet;
  impl->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  impl->world.stepBodies = nullptr;
  steppingTracker = nullptr;
  steppingWorld = nullptr;
  ++stepCount;

  // Write back what the step moved: awake dynamic bodies, and kinematic ones sent by MovePosition.
  for (const StepBody& s : impl->stepBodies) {
    if (!(s.flags & StepBody::JOINED)) continue;
    if (s.flags & StepBody::SEEN) {
      if (s.flags & StepBody::MOVED) {
        s.transform->SetPositionAndRotation(s.position, s.rotation);
        s.transform->ClearChanged();
        continue;
      }
      if (!(s.flags & StepBody::KINEMATIC)) continue;  // asleep
    }
    Rigidbody* r = s.rigidbody;
    const bool kinematic = s.flags & StepBody::KINEMATIC;
    if (kinematic ? !(r->movePositionPending || r->moveRotationPending) : !s.body->isActive()) continue;
    const btTransform& moved = s.body->getWorldTransform();
    const btTransform pose = s.flags & StepBody::SHIFTED ? Shifted(moved, -r->appliedCenterOfMass) : moved;
    s.transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    s.transform->ClearChanged();
    if (kinematic) r->movePositionPending = r->moveRotationPending = false;
  }
  impl->tracker.Update(impl->dispatcher);
}

void PhysicsWorld::OnShutdown() {
  impl->tracker.muted = true;
}

}  // namespace pv
