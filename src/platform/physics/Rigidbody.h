#pragma once
// A body moved by the physics world (dynamic) or by its Transform and MovePosition (kinematic).
// Its solid colliders (on its object and on children without a nearer Rigidbody) form one compound
// shape; its trigger colliders move with it.
//
// The fields are applied at every fixed step, so they may be changed at any time. Velocities and
// forces act on the centre of mass; the body is created at OnEnable, so Body() is valid from then
// on, and it joins the world at the next fixed step, query or Add... call.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class btCompoundShape;
class btRigidBody;

namespace pv {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  enum class ForceMode { FORCE, ACCELERATION, IMPULSE, VELOCITY_CHANGE };

  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;          // kg, above 0
  float drag = 0.0f;          // linear damping per second (0 none; velocity *= 1 - drag * dt)
  float angularDrag = 0.05f;  // angular damping per second, same law
  bool isKinematic = false;   // moved by its Transform / MovePosition; pushes dynamic bodies
  bool useGravity = true;
  Vector3 centerOfMass{0};  // in the object's local space (world units)

 private:
  // What every fixed step reads and writes, right after the fields above, so that a step touches
  // few cache lines of each body: a street full of cars then stays in the cache.
  // Values last applied to the Bullet body, to notice field changes.
  float appliedMass = -1, appliedDrag = -1, appliedAngularDrag = -1;
  bool appliedKinematic = false, appliedGravity = true;
  bool movePositionPending = false, moveRotationPending = false;
  bool inWorld = false;     // the Bullet body is in the Bullet world
  bool joined = false;      // built and taking part in the steps
  bool registered = false;  // enabled in a world (between OnEnable and OnDisable)
  bool pending = false;     // queued to (re)build its compound and join the world
  Vector3 appliedCenterOfMass{0};
  // Bounds this far (m) above an endless ground plane keep every solid part beyond Bullet's
  // contact threshold of it; below 0 never (a part that is not convex). Set when it enters Bullet.
  float groundClearance = -1;
  uint32_t contactsAt = 0;  // the tracker's count of manifold reads when it last had contact points
  std::unique_ptr<btRigidBody> body;
  Vector3 preStepVelocity{0}, preStepAngularVelocity{0};
  std::vector<Collider*> colliders;  // solids, then triggers
  size_t solidCount = 0;

 public:
  // Velocity of the centre of mass (m/s, world) and angular velocity (rad/s, world).
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // Velocity of a world point moving with the body.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Forces (N) last until the next fixed step; impulses (N s) act at once.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::FORCE);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::FORCE);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                          ForceMode mode = ForceMode::FORCE);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::FORCE);

  // Kinematic: moves there during the next fixed step, with the matching velocity, so that dynamic
  // bodies are pushed and the Transform follows after the step. Dynamic: teleports at the next step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // World pose of the object as the physics world holds it.
  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 WorldCenterOfMass() const;

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // The Bullet body (for vehicles and joints): made at the first OnEnable and kept until the
  // component is destroyed; it is in the Bullet world only while the component is enabled.
  btRigidBody* Body() const { return body.get(); }
  // The colliders that belong to this body (solid ones first); filled when the body joins the world.
  const std::vector<Collider*>& Colliders() const { return colliders; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class PairTracker;
  friend struct PhysicsAccess;
  friend class Collider;

  // Brings a body still waiting for the next step into the world now.
  void JoinIfPending();

  PhysicsWorld* world = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  uint32_t solidLayers = 0;  // layers of the solid colliders, as a mask
  int bodyIndex = -1;        // slot in the world's list of bodies
  Vector3 movePosition{0};
  Quaternion moveRotation{1, 0, 0, 0};
};

}  // namespace pv
