#pragma once
// Queries against the physics world of the running engine (PhysicsWorld::Current()). Without a
// physics world every query finds nothing. Queries first bring colliders that were added, enabled
// or refreshed since the last fixed step into the world, so a freshly built scene can be queried;
// objects that only moved are seen where the last fixed step put them (call
// PhysicsWorld::SyncTransforms() to see them at once).
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Layers.h"

namespace pv {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's rigid body, or null
  Transform* transform = nullptr;  // the collider's transform
  Vector3 point{0};                // world
  Vector3 normal{0};               // unit world surface normal at the point
  float distance = 0;              // from the ray origin (world units)
};

class Physics {
 public:
  enum class QueryTriggerInteraction { USE_GLOBAL, IGNORE, COLLIDE };

  // Every layer but "Ignore Raycast".
  static constexpr LayerMask DEFAULT_RAYCAST_LAYERS{~(1u << Layers::IGNORE_RAYCAST)};
  // Longest ray a query follows; longer or infinite distances are cut to it (world units).
  static constexpr float MAX_RAY_DISTANCE = 100000.0f;

  // Nearest hit of the ray within maxDistance; `direction` need not be unit length (a zero
  // direction finds nothing). A ray starting inside a shape does not hit that shape.
  static std::optional<RaycastHit> Raycast(
      const Vector3& origin, const Vector3& direction, float maxDistance = MAX_RAY_DISTANCE,
      LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
  // Every hit, nearest first (one per collider).
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = MAX_RAY_DISTANCE,
      LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
  // Nearest hit on the segment from start to end.
  static std::optional<RaycastHit> Linecast(
      const Vector3& start, const Vector3& end, LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
  // What every query does first, without querying: brings the colliders added, enabled or
  // refreshed since the last fixed step into the world.
  static void LetPendingIn();

  // Layer pairs that neither collide nor report (symmetric). Pairs that exist end at the next
  // step, pairs allowed again start at the next step. Meant for setting up a scene: allowing a
  // pair again puts every moving object back into the broadphase.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  // Whether USE_GLOBAL queries hit triggers (true by default, per world).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace pv
