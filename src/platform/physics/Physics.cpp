/*
 * Static front to the current PhysicsWorld, looked up again on each call so that no pointer
 * outlives a change of world. Without a world, queries come back empty, setters do nothing and
 * getters return defaults.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace pv {

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return std::nullopt;
  return w->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

void Physics::LetPendingIn() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->LetPendingIn();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return {};
  return w->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  const Vector3 d = end - start;
  const float length = glm::length(d);
  // Coinciding ends give no direction, and the division below would be by zero.
  if (length <= 0) return std::nullopt;
  // With a unit direction the ray's reach equals the segment: (0, 0, 0) to (3, 0, 4) gives
  // direction (0.6, 0, 0.8) and distance 5. Raycast handles the absence of a world.
  return Raycast(start, d / length, length, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Without a world no layer pair counts as ignored.
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::Gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& gravity) {
  // A value set while there is no world is dropped, not kept for the next one.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // True without a world, matching the default of a new one.
  return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = hit;
}

}  // namespace pv
