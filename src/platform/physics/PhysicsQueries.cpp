// Ray queries of PhysicsWorld.
#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectKind.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"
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
  float length = 0;
  std::vector<RaycastHit> hits;  // all, or the nearest one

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
    if (ignore && c->AttachedRigidbody() == ignore) return false;
    return mask.Contains(c->gameObject->layer);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A ray that starts inside a shape does not hit it (Bullet's convex cast says distance 0).
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    // A body's parts may sit on other layers than the body.
    if (!c || !mask.Contains(c->gameObject->layer)) return m_closestHitFraction;
    if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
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
    hits.assign(1, hit);
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Walks the broadphase along the ray and tests boxes, spheres and the ground exactly; other shapes
// (compounds, capsules) go through Bullet's general ray test.
struct RayWalker : btBroadphaseRayCallback {
  RayCallback& cb;
  btTransform fromT, toT;
  btVector3 dir;

  explicit RayWalker(RayCallback& callback) : cb(callback) {
    fromT.setIdentity();
    fromT.setOrigin(cb.from);
    toT.setIdentity();
    toT.setOrigin(cb.to);
    dir = (cb.to - cb.from) / cb.length;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(cb.to - cb.from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btScalar reach = cb.m_closestHitFraction * cb.length;
    btScalar t;
    btVector3 n;
    bool hit;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        hit = shapes::RayBox(o->getWorldTransform(), static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                             cb.from, dir, reach, t, n);
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        hit = shapes::RaySphere(o->getWorldTransform().getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(),
                                cb.from, dir, reach, t, n);
        break;
      case STATIC_PLANE_PROXYTYPE: {
        const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
        hit = shapes::RayPlane(o->getWorldTransform(), plane->getPlaneNormal(), plane->getPlaneConstant(), cb.from, dir,
                               reach, t, n);
        break;
      }
      default:
        btCollisionWorld::rayTestSingle(fromT, toT, o, shape, o->getWorldTransform(), cb);
        return true;
    }
    if (hit) {
      btCollisionWorld::LocalRayResult result(o, nullptr, n, t / cb.length);
      cb.addSingleResult(result, true);
    }
    return true;
  }
};

bool Prepare(RayCallback& cb, const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
             bool hitTriggers, const Rigidbody* ignore) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0)) return false;
  const float distance = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.ignore = ignore;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + direction / len * distance);
  cb.length = distance;
  return true;
}

// Entry distance of the ray into a node's box, if it enters before `reach`.
inline bool EnterBox(const btDbvtVolume& v, const btVector3& from, const btVector3& inv, btScalar reach,
                     btScalar& enter) {
  btScalar lo = 0, hi = reach;
  for (int i = 0; i < 3; ++i) {
    btScalar t0 = (v.Mins()[i] - from[i]) * inv[i], t1 = (v.Maxs()[i] - from[i]) * inv[i];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  enter = lo;
  return true;
}

// The nearest hit walks both trees of the broadphase nearer child first and stops at nodes
// beyond the best hit so far (Bullet's own walk visits every node the whole ray crosses).
void NearestFirst(btDbvtBroadphase& broadphase, RayWalker& walker) {
  RayCallback& cb = walker.cb;
  const btVector3 inv = walker.m_rayDirectionInverse;
  struct Item {
    const btDbvtNode* node;
    btScalar enter;
  };
  Item stack[128];
  int top = 0;
  for (const btDbvt& tree : broadphase.m_sets) {
    btScalar enter;
    if (tree.m_root && EnterBox(tree.m_root->volume, cb.from, inv, cb.length, enter)) stack[top++] = {tree.m_root, enter};
  }
  while (top > 0) {
    const Item item = stack[--top];
    const btScalar reach = cb.m_closestHitFraction * cb.length;
    if (item.enter > reach) continue;
    const btDbvtNode* n = item.node;
    if (n->isleaf()) {
      walker.process(static_cast<const btBroadphaseProxy*>(n->data));
      if (cb.m_closestHitFraction == 0) return;
      continue;
    }
    btScalar e0, e1;
    const bool h0 = EnterBox(n->childs[0]->volume, cb.from, inv, reach, e0);
    const bool h1 = EnterBox(n->childs[1]->volume, cb.from, inv, reach, e1);
    if (top + 2 > 128) {  // a degenerate tree: fall back to the plain walk
      broadphase.rayTest(cb.from, cb.to, walker);
      return;
    }
    if (h0 && h1) {
      const bool firstNearer = e0 <= e1;
      stack[top++] = firstNearer ? Item{n->childs[1], e1} : Item{n->childs[0], e0};
      stack[top++] = firstNearer ? Item{n->childs[0], e0} : Item{n->childs[1], e1};
    } else if (h0) {
      stack[top++] = {n->childs[0], e0};
    } else if (h1) {
      stack[top++] = {n->childs[1], e1};
    }
  }
}
}  // namespace

bool PhysicsWorld::HitsTriggers(Physics::QueryTriggerInteraction q) const {
  return q == Physics::QueryTriggerInteraction::COLLIDE ||
         (q == Physics::QueryTriggerInteraction::USE_GLOBAL && queriesHitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask layerMask, Physics::QueryTriggerInteraction triggers,
                                                const Rigidbody* ignore) {
  FlushPending();
  RayCallback cb;
  if (!Prepare(cb, origin, direction, maxDistance, layerMask, HitsTriggers(triggers), ignore)) return std::nullopt;
  RayWalker walker(cb);
  NearestFirst(*static_cast<btDbvtBroadphase*>(World()->getBroadphase()), walker);
  if (cb.hits.empty()) return std::nullopt;
  return cb.hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMask layerMask, Physics::QueryTriggerInteraction triggers,
                                                 const Rigidbody* ignore) {
  FlushPending();
  RayCallback cb;
  cb.all = true;
  if (!Prepare(cb, origin, direction, maxDistance, layerMask, HitsTriggers(triggers), ignore)) return {};
  RayWalker walker(cb);
  World()->getBroadphase()->rayTest(cb.from, cb.to, walker);
  auto& hits = cb.hits;
  // Nearest first, one hit per collider (a ground plane may report two triangles).
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider < b.collider;
  });
  std::vector<RaycastHit> out;
  for (const RaycastHit& h : hits)
    if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
      out.push_back(h);
  return out;
}

}  // namespace pv
