#pragma once
// The physics world's inner parts, shared by its source files (internal to the physics folder).
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactSolver.h"
#include "platform/physics/ObjectKind.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/PhysicsBroadphase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace physics_detail {

// Bullet damps by v *= (1 - d)^dt; our drag means v *= 1 - drag * dt per step.
inline float ToBulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  const float perStep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

inline btTransform ObjectPose(const Transform* t) {
  return ToBt(t->Position(), t->Rotation());
}

inline btTransform ColliderPose(const Collider* c, const Transform* t) {
  const Quaternion r = t->Rotation();
  return ToBt(t->Position() + r * (c->center * t->LossyScale()), r);
}

inline btTransform Offset(const Vector3& p) {
  return btTransform(btQuaternion::getIdentity(), ToBt(p));
}

// pose * Offset(p), without the multiplication in the common case of no offset.
inline btTransform Shifted(const btTransform& pose, const Vector3& p) {
  if (p == Vector3(0)) return pose;
  return btTransform(pose.getBasis(), pose * ToBt(p));
}

}  // namespace physics_detail

// Decides which pairs of objects the broadphase keeps: only those that can report or collide.
struct PhysicsAccess : btOverlapFilterCallback {
  const PhysicsWorld::Impl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  static bool IsDynamic(const Rigidbody* r) { return r && !r->appliedKinematic; }
  static const Vector3& CenterOfMass(const Rigidbody* r) { return r->appliedCenterOfMass; }
  static void UpdateAabbs(btCollisionWorld& world, const Rigidbody* r) {
    if (r->inWorld && r->body->isActive()) world.updateSingleAabb(r->body.get());
    UpdateTriggerAabbs(world, r);
  }
  static void UpdateTriggerAabbs(btCollisionWorld& world, const Rigidbody* r) {
    for (size_t i = r->solidCount; i < r->colliders.size(); ++i)
      world.updateSingleAabb(r->colliders[i]->object.get());
  }
  static void SaveKinematicState(Rigidbody* r, btScalar timeStep) {
    if (r->inWorld && r->appliedKinematic) r->body->saveKinematicState(timeStep);
  }
  static bool HasSolids(const btCollisionObject* o) {
    return KindOf(o) != ObjectKind::BODY ||
           static_cast<const Rigidbody*>(o->getUserPointer())->solidCount > 0;
  }
  // How far above an endless ground plane the body's bounds must stay for Bullet's test of the
  // pair to find nothing (Rigidbody::groundClearance).
  static float GroundClearance(const Rigidbody* r);
  // A pair of a body and an endless ground plane that Bullet would test and find nothing for: the
  // body's bounds are clear of the plane, it kept no contact point from the last step (`collected`
  // is the tracker's count of manifold reads), and the pair was tested before, so its algorithm
  // and manifold exist. Skipping Bullet's test changes nothing then.
  static bool ClearOfGround(const btBroadphasePair& pair, uint32_t collected);
  // Whether the stepping world skips Bullet's test of the pair (counted).
  static bool SkipGroundTest(PhysicsWorld& world, const btBroadphasePair& pair);
};

// What the walks of a step need of one body, taken when the transforms are synced before the
// step, in the order of the world's list of bodies. Walking this packed list instead of each
// Rigidbody keeps a step over hundreds of cars from pulling their components through the cache
// again and again. Nothing runs between the sync and the end of the step that could change it.
struct StepBody {
  enum : uint8_t {
    JOINED = 1,
    IN_BULLET = 2,
    KINEMATIC = 4,
    TRIGGERS = 8,
    SHIFTED = 16,
    SEEN = 32,
    MOVED = 64
  };
  btRigidBody* body;
  Transform* transform;
  Rigidbody* rigidbody;
  uint8_t flags;
  // The object's pose after the step (MOVED: awake and dynamic), taken by the world's walk over
  // the bodies (SEEN) while the body is at hand, for the write-back to the Transform.
  Vector3 position;
  Quaternion rotation;
};

// Bullet's world walks every object each step to refresh bounds and kinematic velocities. Ours
// walks only what can move: the rigid bodies and the triggers that ride on them. Static objects
// are refreshed one by one when their Transform moves them.
class MoversOnlyWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  const std::vector<Rigidbody*>* bodies = nullptr;
  // Set while the world steps: the bodies as the sync before the step found them. Each Bullet body
  // knows its place in the list (user index 3).
  std::vector<StepBody>* stepBodies = nullptr;
  size_t kinematicInBullet = 0;  // of stepBodies
  // Endless grounds are refreshed every step like movers. That keeps them in the broadphase's
  // small tree of moving proxies: in the big tree of static ones their endless bounds would make
  // every node above them endless too, and every ray would walk all of those.
  std::vector<btCollisionObject*> grounds;

  // Bullet counts kinematic bodies (mass 0) as static, so both walks go over our list of bodies.
  void updateAabbs() override {
    if (stepBodies) {
      for (const StepBody& s : *stepBodies) {
        if ((s.flags & StepBody::IN_BULLET) && s.body->isActive()) updateSingleAabb(s.body);
        if (s.flags & StepBody::TRIGGERS) PhysicsAccess::UpdateTriggerAabbs(*this, s.rigidbody);
      }
    } else {
      for (Rigidbody* r : *bodies) PhysicsAccess::UpdateAabbs(*this, r);
    }
    for (btCollisionObject* g : grounds) updateSingleAabb(g);
  }
  void saveKinematicState(btScalar timeStep) override {
    if (stepBodies) {
      if (kinematicInBullet == 0) return;
      for (const StepBody& s : *stepBodies)
        if ((s.flags & (StepBody::IN_BULLET | StepBody::KINEMATIC)) ==
            (StepBody::IN_BULLET | StepBody::KINEMATIC))
          s.body->saveKinematicState(timeStep);
      return;
    }
    for (Rigidbody* r : *bodies) PhysicsAccess::SaveKinematicState(r, timeStep);
  }

  // Bullet walks every body once for each of its passes: gravity; damping and the predicted pose;
  // a second prediction that only continuous collision uses; later the new poses; then sleeping;
  // at the end the motion states and the clearing of forces.
  // With hundreds of bodies one pass has pushed the bodies out of the cache before the next one
  // comes back to them. Where nothing can run between two of those passes (no action, no tick
  // callback before the step, no body with continuous collision), each body goes through them in
  // one walk instead: the same operations on each body in the same order, and none of these
  // passes reads another body, so every result is the same.
  bool mergePasses = true;

  void applyGravity() override {
    if (mergePasses && m_actions.size() == 0 && !m_internalPreTickCallback) {
      gravityPending = true;
      return;
    }
    btDiscreteDynamicsWorld::applyGravity();
  }
  void predictUnconstraintMotion(btScalar timeStep) override {
    if (!gravityPending) {
      continuousBodies = true;  // not looked at: the later passes stay apart too
      btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
      return;
    }
    gravityPending = false;
    continuousBodies = false;
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isActive()) body->applyGravity();
      if (!body->isStaticOrKinematicObject()) {
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
      }
      // What createPredictiveContacts does to a body that sweeps nothing.
      body->setHitFraction(1.f);
      if (continuous && body->getCcdSquareMotionThreshold() != 0) continuousBodies = true;
    }
    predictionsDone = true;
  }
  void createPredictiveContacts(btScalar timeStep) override {
    if (!predictionsDone || continuousBodies) {
      predictionsDone = false;
      btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
      return;
    }
    predictionsDone = false;
    releasePredictiveContacts();
  }
  void integrateTransforms(btScalar timeStep) override {
    if (!mergePasses || m_actions.size() != 0 || continuousBodies || m_predictiveManifolds.size() != 0) {
      btDiscreteDynamicsWorld::integrateTransforms(timeStep);
      return;
    }
    // A step of its own length (no fixed step to catch up with) is one pass of the simulation:
    // after this walk it only tells the motion states the new poses and clears the forces.
    const bool finish = m_fixedTimeStep == 0 && !m_internalTickCallback && !m_synchronizeAllMotionStates;
    // Nothing after this walk moves a body then: its pose is final.
    const bool capture = stepBodies && !m_internalTickCallback;
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      body->setHitFraction(1.f);
      if (body->isActive() && !body->isStaticOrKinematicObject()) {
        body->predictIntegratedTransform(timeStep, predicted);
        body->proceedToTransform(predicted);
      }
      UpdateActivation(body, timeStep);
      if (finish) {
        if (body->isActive()) synchronizeSingleMotionState(body);
        body->clearForces();
      }
      if (capture) CapturePose(body);
    }
    activationDone = true;
    stepFinished = finish;
  }
  void updateActivationState(btScalar timeStep) override {
    if (activationDone) {
      activationDone = false;
      return;
    }
    btDiscreteDynamicsWorld::updateActivationState(timeStep);
  }
  void synchronizeMotionStates() override {
    if (!stepFinished) btDiscreteDynamicsWorld::synchronizeMotionStates();
  }
  void clearForces() override {
    if (stepFinished) {
      stepFinished = false;
      return;
    }
    btDiscreteDynamicsWorld::clearForces();
  }

 private:
  bool gravityPending = false, predictionsDone = false, continuousBodies = false, activationDone = false,
       stepFinished = false;

  void CapturePose(btRigidBody* body) {
    const int slot = body->getUserIndex3();
    if (KindOf(body) != ObjectKind::BODY || slot < 0 || static_cast<size_t>(slot) >= stepBodies->size())
      return;
    StepBody& s = (*stepBodies)[static_cast<size_t>(slot)];
    if (s.body != body) return;
    s.flags |= StepBody::SEEN;
    if ((s.flags & StepBody::KINEMATIC) || !body->isActive()) return;
    const btTransform& moved = body->getWorldTransform();
    const btTransform pose = s.flags & StepBody::SHIFTED
                                 ? physics_detail::Shifted(moved, -PhysicsAccess::CenterOfMass(s.rigidbody))
                                 : moved;
    s.position = FromBt(pose.getOrigin());
    s.rotation = FromBt(pose.getRotation());
    s.flags |= StepBody::MOVED;
  }

  // Bullet's updateActivationState for one body.
  static void UpdateActivation(btRigidBody* body, btScalar timeStep) {
    body->updateDeactivation(timeStep);
    if (body->wantsSleeping()) {
      if (body->isStaticOrKinematicObject()) {
        body->setActivationState(ISLAND_SLEEPING);
      } else {
        if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
        if (body->getActivationState() == ISLAND_SLEEPING) {
          body->setAngularVelocity(btVector3(0, 0, 0));
          body->setLinearVelocity(btVector3(0, 0, 0));
        }
      }
    } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
      body->setActivationState(ACTIVE_TAG);
    }
  }
};

struct PhysicsWorld::Impl {
  // Declared before the world, so that they outlive it.
  btEmptyShape emptyShape;
  PhysicsAccess filter;
  // Bullet's default pools hold 4,096 manifolds and 4,096 algorithms, and its allocator zeroes
  // them and threads their free lists through every page when the world is made. Static objects
  // live in the broadphase only, so even a city lesson with traffic holds at most 2 manifolds and
  // 6 algorithms at once; the pools keep a few times that (3 pages instead of 67). A manifold or
  // algorithm beyond the pool (a benchmark of hundreds of cars has one per car) comes from the
  // heap, so smaller pools change no result.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 8;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
    return info;
  }
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  PhysicsBroadphase broadphase;
  ContactSolver solver;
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
  std::vector<StepBody> stepBodies;  // refilled by every sync
  size_t kinematicInBullet = 0;      // of stepBodies
  std::vector<Transform*> moved;

  // Static objects live in the broadphase only, not in the world's object list: Bullet's island
  // bookkeeping walks that list every step, and static objects take no part in islands.
  void AddStatic(btCollisionObject* o) {
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    o->setBroadphaseHandle(
        broadphase.createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o, 1, -1, &dispatcher));
    o->setActivationState(ISLAND_SLEEPING);
  }
  void RemoveStatic(btCollisionObject* o) {
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
      broadphase.destroyProxy(proxy, &dispatcher);
      o->setBroadphaseHandle(nullptr);
    }
  }
  void Remove(btCollisionObject* o, bool isStatic) {
    if (isStatic)
      RemoveStatic(o);
    else
      world.removeCollisionObject(o);
  }

  bool LayersCollide(int a, int b) const {
    return a < 0 || b < 0 || a >= 32 || b >= 32 || ((layerMatrix[static_cast<size_t>(a)] >> b) & 1u);
  }
};

}  // namespace pv
