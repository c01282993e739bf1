#pragma once
// The physics world of one engine, an EngineModule: `engine.AddModule<PhysicsWorld>()`.
//
// Each fixed step (OnFixedStep, after every FixedUpdate), in this order:
//   1. colliders and bodies added, enabled or refreshed since the last step enter the world;
//   2. whatever moved by its Transform goes into Bullet: kinematic bodies (and MovePosition
//      targets), static colliders whose Transform changed, dynamic bodies whose Transform was set
//      by hand (a teleport); triggers that belong to a body follow the body;
//   3. one Bullet step of exactly the fixed delta (nothing runs at time scale 0: no fixed step);
//   4. dynamic bodies write their pose back to their Transforms;
//   5. the touching pairs are collected and compared with the last step's; the events are then
//      dispatched: first every Exit, then Enter and Stay in a fixed order (creation order of the
//      colliders), so equal runs give equal event sequences.
//
// Pair rules: a trigger pair (at least one trigger) reports when at least one side has a
// Rigidbody, kinematic or dynamic; a solid pair reports (and collides) when at least one side is a
// dynamic body; static against static never pairs, nor colliders of the same body, nor layers
// that ignore each other. Events go to every live component of both colliders' objects and of
// their rigid bodies' objects (when those differ). Triggers of a body are placed at the body's
// pose from before the step, so for a dynamic body they report one step late at most. A body
// that falls asleep keeps its pairs (and their Stay). What a collider leaving the world does to
// its pairs is written in Collider.h: Exit at once, to whoever is still live.
//
// Vehicles: World() is the Bullet world; AddAction adds a btActionInterface (a btRaycastVehicle)
// that runs inside the step; VehicleRaycaster casts wheel rays that skip triggers and one body.
// Make bodies and shapes with Rigidbody and the colliders: the world refreshes the bounds of its
// own movers only, so a collision object added to World() by hand is not tracked. Static
// colliders are in World()'s broadphase (rayTest finds them) but not in its object list.
//
// Cost: a step walks the movers (rigid bodies and their triggers), not the static colliders,
// except for one read of each static collider's Transform::HasChanged flag, which it clears. A
// body whose bounds are clear of an endless ground plane, and that kept no contact point from the
// step before, is not tested against the plane: Bullet would find nothing (a car on its wheels).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

class btActionInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace pv {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, or null.
  static PhysicsWorld* Current();

  void OnFixedStep(float fixedDeltaTime) override;
  void OnShutdown() override;

  btDiscreteDynamicsWorld* World() const;
  // The world does not own actions; remove one before destroying it.
  void AddAction(btActionInterface* action);
  void RemoveAction(btActionInterface* action);

  // Brings pending colliders and bodies into the world and syncs moved Transforms without stepping.
  void SyncTransforms();
  // Brings pending colliders and bodies into the world, as every query does first.
  void LetPendingIn() { FlushPending(); }

  // Queries (see Physics.h); `ignore` skips every collider of that body.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    LayerMask layerMask, Physics::QueryTriggerInteraction triggers,
                                    const Rigidbody* ignore = nullptr);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     LayerMask layerMask, Physics::QueryTriggerInteraction triggers,
                                     const Rigidbody* ignore = nullptr);

  // The collider a Bullet hit refers to (childIndex: the compound child for a body, else ignored).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers = true;
  // Off: Bullet tests every body against the ground planes every step, clear or not (to check
  // that skipping changes nothing).
  bool skipClearGround = true;
  // Off: Bullet's solver also converts the manifolds without a contact point (to check that
  // passing over them changes nothing).
  bool solverSkipsEmptyManifolds = true;
  // Off: Bullet walks all bodies once for each of its per-step passes instead of taking each body
  // through them in one walk (to check that merging them changes nothing).
  bool mergesBodyPasses = true;

  // Layers of a body's solid colliders, as a mask (used by the queries).
  static uint32_t SolidLayersOf(const Rigidbody* r);

  // Counters for tests and benchmarks.
  int StepCount() const { return stepCount; }
  size_t PairCount() const;
  int64_t GroundTestsSkipped() const { return groundTestsSkipped; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend struct PhysicsAccess;
  struct Impl;

  // Called by the components.
  void QueueCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void QueueBody(Rigidbody* r);
  void RemoveBody(Rigidbody* r);

  void RemoveColliderImpl(Collider* c, bool bodyGoing);
  void BuildCollider(Collider* c);
  void ApplyBodyFields(Rigidbody* r, bool force);
  void FlushPending();
  void PlaceBodyTriggers(Rigidbody* r);
  // Brings Bullet's body up to the component's fields and Transform before a step.
  void SyncBody(Rigidbody* r, btRigidBody* b, Transform* t);
  void SetInBullet(Rigidbody* r, bool in);
  static bool WantsBullet(const Rigidbody* r);
  static Rigidbody* FindBody(const Collider* c);
  bool HitsTriggers(Physics::QueryTriggerInteraction q) const;

  std::unique_ptr<Impl> impl;
  int stepCount = 0;
  int64_t groundTestsSkipped = 0;
};

}  // namespace pv
