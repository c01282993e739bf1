#pragma once
// The walker a ray test takes through the broadphase, and its box test (internal to the physics
// folder: RayTest and RayTestFew share them).
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/ShapeMath.h"

namespace pv::raywalk {

// Walks the broadphase along the ray and tests boxes, spheres, the ground and compounds of boxes
// and spheres exactly; other shapes (capsules, compounds holding them) go through Bullet's general
// ray test. `Callback` is the callback's own type where it is final, so that its filter and
// collector are called directly.
template <typename Callback>
struct RayWalker final : btBroadphaseRayCallback {
  Callback& cb;
  btVector3 from, to, dir;
  btScalar length;

  RayWalker(const btVector3& from, const btVector3& to, Callback& callback)
      : cb(callback), from(from), to(to), length((to - from).length()) {
    dir = (to - from) / length;
    for (int i = 0; i < 3; ++i)
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
  }

  // What Bullet's own walk of a broadphase reads besides the inverse direction.
  void PrepareForBullet() {
    for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0;
    m_lambda_max = dir.dot(to - from);
  }

  // The hit distance t and world normal n of a box, sphere or plane placed at `at`.
  bool Exact(const btCollisionShape* shape, const btTransform& at, btScalar& t, btVector3& n) const {
    const btScalar reach = cb.m_closestHitFraction * length;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        return shapes::RayBox(at, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from,
                              dir, reach, t, n);
      case SPHERE_SHAPE_PROXYTYPE:
        return shapes::RaySphere(at.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), from,
                                 dir, reach, t, n);
      default: {
        const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
        return shapes::RayPlane(at, plane->getPlaneNormal(), plane->getPlaneConstant(), from, dir, reach, t,
                                n);
      }
    }
  }

  static bool ExactType(int type) {
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == STATIC_PLANE_PROXYTYPE;
  }

  static bool ExactParts(const btCompoundShape& compound) {
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (!ExactType(compound.getChildShape(i)->getShapeType())) return false;
    return true;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    btScalar t;
    btVector3 n;
    if (ExactType(shape->getShapeType())) {
      if (Exact(shape, o->getWorldTransform(), t, n)) {
        btCollisionWorld::LocalRayResult result(o, nullptr, n, t / length);
        cb.addSingleResult(result, true);
      }
      return true;
    }
    const auto* compound = shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE
                               ? static_cast<const btCompoundShape*>(shape)
                               : nullptr;
    if (!compound || !ExactParts(*compound)) {
      btTransform fromT, toT;
      fromT.setIdentity();
      fromT.setOrigin(from);
      toT.setIdentity();
      toT.setOrigin(to);
      btCollisionWorld::rayTestSingle(fromT, toT, o, shape, o->getWorldTransform(), cb);
      return true;
    }
    // Part by part, each hit naming its part as Bullet's compound test does.
    for (int i = 0; i < compound->getNumChildShapes() && cb.m_closestHitFraction > 0; ++i) {
      if (!Exact(compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), t, n))
        continue;
      btCollisionWorld::LocalShapeInfo part;
      part.m_shapePart = -1;
      part.m_triangleIndex = i;
      btCollisionWorld::LocalRayResult result(o, &part, n, t / length);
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

}  // namespace pv::raywalk
