// Ray queries of PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectKind.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayTest.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {

// Filters by layer, trigger flag and ignored body; keeps the nearest hit or all of them.
struct RayCallback : btCollisionWorld::RayResultCallback {
  LayerMask mask;
  bool hitTriggers = true;
  const Rigidbody* ignore = nullptr;
  bool all = false;
  btVector3 from, to;
  // World length of from-to, set by Prepare; it turns a hit fraction into a distance.
  float length = 0;
  std::vector<RaycastHit> hits;  // all, or the nearest one

  // Coarse test per object, before any shape is tested. A body passes when one of its solid parts
  // is on a wanted layer: parts on layers 3 and 5 give the bits 8 | 32 = 40, so a mask of 8 lets
  // the body through, and addSingleResult then drops a hit on the layer 5 part.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectKind kind = KindOf(o);
    if (kind == ObjectKind::NONE) return false;
    if (kind == ObjectKind::BODY) {
      const auto* r = static_cast<const Rigidbody*>(o->getUserPointer());
      return r != ignore && (PhysicsWorld::SolidLayersOf(r) & mask.value);
    }
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    if (!hitTriggers && IsTriggerKind(kind)) return false;
    // Triggers of the ignored body have objects of their own and are caught here. Without the null
    // check, a query that ignores nothing would refuse every collider that has no body.
    if (ignore && c->AttachedRigidbody() == ignore) return false;
    return mask.Contains(c->gameObject->layer);
  }

  // Takes one hit of the narrow test. Returning m_closestHitFraction unchanged rejects the hit
  // without shortening the ray.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A ray that starts inside a shape does not hit it (Bullet's convex cast says distance 0).
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    // For a body, ColliderOf takes this as the index of the part in its compound. With -1 it can
    // name the collider only if the body has a single solid part, else it gives null and the hit
    // is dropped.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    // A body's parts may sit on other layers than the body.
    if (!c || !mask.Contains(c->gameObject->layer)) return m_closestHitFraction;
    if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A zero normal stays zero, as normalizing it would divide by zero.
    if (n.length2() > 0) n.normalize();
    RaycastHit hit;
    hit.collider = c;
    hit.rigidbody = c->AttachedRigidbody();
    hit.transform = c->transform;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = FromBt(n);
    hit.distance = r.m_hitFraction * length;
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;  // stays 1: keep looking
    }
    // Replaces the hit kept so far; the smaller fraction then shuts out whatever lies farther
    // away.
    hits.assign(1, hit);
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Fills the callback for one ray, or returns false when there is no ray to cast. The comparisons
// are negated so that NaN fails them too.
bool Prepare(RayCallback& cb, const Vector3& origin, const Vector3& direction, float maxDistance,
             LayerMask mask, bool hitTriggers, const Rigidbody* ignore) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0)) return false;
  const float distance = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.ignore = ignore;
  cb.from = ToBt(origin);
  // Dividing by the length makes maxDistance count in world units: direction (0, 0, 2) with
  // distance 10 ends 10 away, not 20.
  cb.to = ToBt(origin + direction / len * distance);
  cb.length = distance;
  return true;
}

}  // namespace

bool PhysicsWorld::HitsTriggers(Physics::QueryTriggerInteraction q) const {
  return q == Physics::QueryTriggerInteraction::COLLIDE ||
         (q == Physics::QueryTriggerInteraction::USE_GLOBAL && queriesHitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask layerMask,
                                                Physics::QueryTriggerInteraction triggers,
                                                const Rigidbody* ignore) {
  // Colliders and bodies still queued join the world first, or the ray would miss them.
  FlushPending();
  RayCallback cb;
  if (!Prepare(cb, origin, direction, maxDistance, layerMask, HitsTriggers(triggers), ignore))
    return std::nullopt;
  RayTest(*World(), cb.from, cb.to, cb);
  if (cb.hits.empty()) return std::nullopt;
  return cb.hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 Physics::QueryTriggerInteraction triggers,
                                                 const Rigidbody* ignore) {
  FlushPending();
  RayCallback cb;
  cb.all = true;
  if (!Prepare(cb, origin, direction, maxDistance, layerMask, HitsTriggers(triggers), ignore)) return {};
  RayTest(*World(), cb.from, cb.to, cb);
  auto& hits = cb.hits;
  // Nearest first, one hit per collider (a ground plane may report two triangles).
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    // Exact comparison, with the address breaking ties, keeps this a strict ordering as std::sort
    // requires.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider < b.collider;
  });
  // The hits are sorted, so the first one seen of a collider is its nearest. The search through
  // out is quadratic in the number of colliders hit.
  std::vector<RaycastHit> out;
  for (const RaycastHit& h : hits)
    if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
      out.push_back(h);
  return out;
}

}  // namespace pv
