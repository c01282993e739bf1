#pragma once
// What a collision callback receives. Valid only during the call: copy what you need to keep.
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0};      // world position, midway between the two surfaces
  Vector3 normal{0};     // unit world normal pointing from the other collider towards this one
  float separation = 0;  // negative when the shapes overlap (world units)
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, null for a static collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // the other collider's transform
  Collider* thisCollider = nullptr;  // our collider of the pair
  // Velocity of this side minus the other side's at the first contact point (m/s). For Enter it is
  // taken before the step resolved the impact, so its length is the impact speed.
  Vector3 relativeVelocity{0};
  // Sum of the normal impulses the solver applied in the last step (N s); 0 for Exit.
  float impulse = 0;
  // Up to four points per touching shape pair; empty for Exit.
  std::vector<ContactPoint> contacts;

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace pv
