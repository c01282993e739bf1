/*
 * Wraps a Bullet rigid body as a component whose entry into the physics world is deferred:
 * enabling only queues it, and the world adds it later or when a force call flushes the queue.
 * Until the body has joined, the pose is read from the scene transform, afterwards from Bullet.
 * Without a body, velocities read as zero and setters and forces do nothing. Kinematic moves are
 * merely recorded as pending targets.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace pv {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world && (registered || pending)) world->RemoveBody(this);
}

Vector3 Rigidbody::Velocity() const {
  return body ? FromBt(body->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!body) return;
  body->setLinearVelocity(ToBt(v));
  // A zero velocity does not wake the body, so setting zero again and again still lets it fall
  // asleep.
  if (glm::dot(v, v) > 0) body->activate();
}

Vector3 Rigidbody::AngularVelocity() const {
  return body ? FromBt(body->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!body) return;
  body->setAngularVelocity(ToBt(w));
  if (glm::dot(w, w) > 0) body->activate();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (!body) return Vector3(0);
  // Bullet wants the point as an offset from the centre of mass in world axes: spin (0, 2, 0) at
  // offset (1, 0, 0) adds (0, 0, -2) to the linear velocity.
  return FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

namespace {
// Force and acceleration act over the coming step; impulse and velocity change at once.
bool IsImpulse(Rigidbody::ForceMode m) {
  return m == Rigidbody::ForceMode::IMPULSE || m == Rigidbody::ForceMode::VELOCITY_CHANGE;
}
bool ScalesWithMass(Rigidbody::ForceMode m) {
  return m == Rigidbody::ForceMode::ACCELERATION || m == Rigidbody::ForceMode::VELOCITY_CHANGE;
}
}  // namespace

void Rigidbody::JoinIfPending() {
  // Bullet is told the mass and inertia when the body joins, and impulses read them at once.
  if (!joined && world) world->FlushPending();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!body || isKinematic) return;
  JoinIfPending();
  const btVector3 f = ToBt(ScalesWithMass(mode) ? force * mass : force);
  if (IsImpulse(mode)) {
    body->applyCentralImpulse(f);
  } else {
    body->applyCentralForce(f);
  }
  body->activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!body || isKinematic) return;
  // Has to precede the read of the inverse inertia below, which the join supplies.
  JoinIfPending();
  btVector3 t = ToBt(torque);
  if (ScalesWithMass(mode)) {
    // Angular acceleration times the inertia tensor, in the body's frame; an axis with no
    // inverse inertia cannot turn at all.
    const btMatrix3x3& basis = body->getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * t;
    const btVector3& inv = body->getInvInertiaDiagLocal();
    // With inverse inertia 0.5, a wanted 3 becomes torque 6, which Bullet multiplies by 0.5 to
    // give 3 again.
    for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
    t = basis * local;
  }
  if (IsImpulse(mode))
    body->applyTorqueImpulse(t);
  else
    body->applyTorque(t);
  body->activate();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  if (!body || isKinematic) return;
  JoinIfPending();
  const btVector3 f = ToBt(ScalesWithMass(mode) ? force * mass : force);
  // The lever arm, in world axes: a force whose line misses the centre of mass also turns the
  // body.
  const btVector3 r = ToBt(worldPosition) - body->getCenterOfMassPosition();
  if (IsImpulse(mode))
    body->applyImpulse(f, r);
  else
    body->applyForce(f, r);
  body->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  AddForce(Rotation() * localForce, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  movePosition = position;
  movePositionPending = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotation = glm::normalize(rotation);
  moveRotationPending = true;
}

Vector3 Rigidbody::Position() const {
  if (!body || !joined) return transform->Position();
  const btTransform& t = body->getWorldTransform();
  // Bullet's origin is the centre of mass, so the offset is taken back: centre (0, 0.5, 0) on an
  // unrotated body at height 2 gives 1.5.
  return FromBt(t * ToBt(-appliedCenterOfMass));
}

Quaternion Rigidbody::Rotation() const {
  if (!body || !joined) return transform->Rotation();
  return FromBt(body->getWorldTransform().getRotation());
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  if (!body || !joined) return transform->TransformPoint(centerOfMass);
  return FromBt(body->getCenterOfMassPosition());
}

bool Rigidbody::IsSleeping() const {
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  // Forced, since a plain activate() skips static and kinematic bodies.
  if (body) body->activate(true);
}

void Rigidbody::Sleep() {
  if (body && !isKinematic) {
    // Cleared first, or the old motion would resume on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::OnEnable() {
  // Kept so that removal goes to the world that queued the body, even if the current one has
  // changed.
  world = PhysicsWorld::Current();
  if (world) world->QueueBody(this);
}

void Rigidbody::OnDisable() {
  if (world) world->RemoveBody(this);
}

}  // namespace pv
