#pragma once
// Base of every collision shape. A collider belongs to the nearest live Rigidbody on its object or
// above it (its shape joins that body's compound shape, or, for a trigger, moves with the body);
// without one it is a static collider that follows its Transform when the Transform changes.
//
// Fields are read when the collider enters the physics world, at the first fixed step or query
// after OnEnable. After changing center, size, radius, isTrigger, the layer or the parent of a
// collider that is already in the world, call Refresh(). Pose and scale changes of a static
// collider's Transform are picked up by themselves; a collider that belongs to a body keeps its
// place on the body until Refresh().
//
// Leaving the world: when a collider is disabled, its object deactivated or destroyed (or its
// Rigidbody goes), every pair it was in ends at once with OnTriggerExit / OnCollisionExit, sent
// during that call to the live components of the other side (and of its rigid body's object), and
// of this side when they are still live (a disabled collider on an active object). Exit always
// follows an Enter that was delivered; a pair whose Enter was never delivered ends silently. The
// `other` pointer passed with such an Exit is valid only during the call.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/physics/Bounds.h"
#include "platform/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace pv {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  Vector3 center{0};       // offset of the shape in the object's local space (scaled with it)
  bool isTrigger = false;  // reports overlaps, never pushes

  // The rigid body this collider belongs to, or null for a static collider.
  Rigidbody* AttachedRigidbody() const { return attached; }
  // World AABB of the shape at the Transform's current pose.
  pv::Bounds Bounds() const;
  Vector3 ClosestPointOnBounds(const Vector3& point) const { return Bounds().ClosestPoint(point); }
  // Rebuilds the shape from the fields at the next fixed step or query (see above for Exit).
  void Refresh();
  // True while the collider has a shape in a physics world.
  bool InWorld() const { return inWorld; }
  // The Bullet object holding this collider: its own object for a static collider or a trigger,
  // the rigid body's btRigidBody for a solid collider of a body. Null before it enters the world.
  btCollisionObject* CollisionObject() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shape in the collider's frame (origin at the transformed center), with the world scale baked in.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const = 0;
  // World bounds of the shape at the given collider pose (centre already applied).
  virtual pv::Bounds ComputeBounds(const Vector3& position, const Quaternion& rotation,
                                   const Vector3& lossyScale) const = 0;
  // Ground shapes never join a rigid body.
  virtual bool CanAttachToBody() const { return true; }

 private:
  friend class PhysicsWorld;
  friend class PairTracker;
  friend struct PhysicsAccess;
  friend class Rigidbody;

  PhysicsWorld* world = nullptr;
  Rigidbody* attached = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object (static or trigger); null for a compound child
  Vector3 builtScale{1};
  uint32_t id = 0;       // creation order, for a deterministic event order
  int layer = 0;         // layer when it entered the world
  int staticIndex = -1;  // slot in the world's list of static colliders
  // Pose relative to the body's object (triggers of a body), as the rows of a rotation matrix
  // then the offset, so that placing the trigger each step builds no matrix from a quaternion.
  std::array<float, 12> bodyOffset{};
  bool bodyOffsetIdentity = true;
  bool builtTrigger = false;  // isTrigger when it entered the world
  bool inWorld = false;
  bool pending = false;  // queued to enter the world
};

}  // namespace pv
