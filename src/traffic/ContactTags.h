#pragma once
// Tags of what a sensor touched: a collider counts as tagged when its own object or the object of
// its rigid body carries the tag (cars carry their tag on the root, colliders may sit below it).
#include <string_view>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pv::traffic {

// The player's car's tag (given by the player's car component).
inline constexpr const char* TAG_PLAYER = "Player";

inline bool IsTagged(const Collider* collider, std::string_view tag) {
  if (!collider) return false;
  if (collider->gameObject->CompareTag(tag)) return true;
  const Rigidbody* body = collider->AttachedRigidbody();
  return body && body->gameObject->CompareTag(tag);
}

}  // namespace pv::traffic
