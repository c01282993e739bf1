#include "platform/physics/RayTest.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/ShapeMath.h"

namespace pv {
namespace {

// Walks the broadphase along the ray and tests boxes, spheres and the ground exactly; other shapes
// (compounds, capsules) go through Bullet's general ray test.
struct RayWalker : btBroadphaseRayCallback {
  btCollisionWorld::RayResultCallback& cb;
  btVector3 from, to, dir;
  btScalar length;
  btTransform fromT, toT;

  RayWalker(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
      : cb(callback), from(from), to(to), length((to - from).length()) {
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    dir = (to - from) / length;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btScalar reach = cb.m_closestHitFraction * length;
    btScalar t;
    btVector3 n;
    bool hit;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        hit = shapes::RayBox(o->getWorldTransform(),
                             static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, dir,
                             reach, t, n);
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        hit =
            shapes::RaySphere(o->getWorldTransform().getOrigin(),
                              static_cast<const btSphereShape*>(shape)->getRadius(), from, dir, reach, t, n);
        break;
      case STATIC_PLANE_PROXYTYPE: {
        const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
        hit = shapes::RayPlane(o->getWorldTransform(), plane->getPlaneNormal(), plane->getPlaneConstant(),
                               from, dir, reach, t, n);
        break;
      }
      default:
        btCollisionWorld::rayTestSingle(fromT, toT, o, shape, o->getWorldTransform(), cb);
        return true;
    }
    if (hit) {
      btCollisionWorld::LocalRayResult result(o, nullptr, n, t / length);
      cb.addSingleResult(result, true);
    }
    return true;
  }
};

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
  btCollisionWorld::RayResultCallback& cb = walker.cb;
  const btVector3& from = walker.from;
  const btScalar length = walker.length;
  const btVector3 inv = walker.m_rayDirectionInverse;
  struct Item {
    const btDbvtNode* node;
    btScalar enter;
  };
  Item stack[128];
  int top = 0;
  for (const btDbvt& tree : broadphase.m_sets) {
    btScalar enter;
    if (tree.m_root && EnterBox(tree.m_root->volume, from, inv, length, enter))
      stack[top++] = {tree.m_root, enter};
  }
  while (top > 0) {
    const Item item = stack[--top];
    const btScalar reach = cb.m_closestHitFraction * length;
    if (item.enter > reach) continue;
    const btDbvtNode* n = item.node;
    if (n->isleaf()) {
      walker.process(static_cast<const btBroadphaseProxy*>(n->data));
      if (cb.m_closestHitFraction == 0) return;
      continue;
    }
    btScalar e0, e1;
    const bool h0 = EnterBox(n->childs[0]->volume, from, inv, reach, e0);
    const bool h1 = EnterBox(n->childs[1]->volume, from, inv, reach, e1);
    if (top + 2 > 128) {  // a degenerate tree: fall back to the plain walk
      broadphase.rayTest(from, walker.to, walker);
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

void RayTestNearest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback) {
  if (!((to - from).length2() > 0)) return;
  RayWalker walker(from, to, callback);
  auto* dbvt = dynamic_cast<btDbvtBroadphase*>(const_cast<btCollisionWorld&>(world).getBroadphase());
  if (dbvt)
    NearestFirst(*dbvt, walker);
  else
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walker);
}

void RayTestAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                btCollisionWorld::RayResultCallback& callback) {
  if (!((to - from).length2() > 0)) return;
  RayWalker walker(from, to, callback);
  const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walker);
}

}  // namespace pv
