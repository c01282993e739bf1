#pragma once
// Ray tests through a Bullet world's broadphase for any Bullet ray callback: boxes, spheres, the
// ground plane and compounds of those are tested exactly, other shapes go through Bullet's general
// test. The callback's needsCollision filters and its addSingleResult collects (with the normal in
// world space).
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace pv {

// A ray through the world: walks both broadphase trees nearer child first and skips nodes beyond
// the callback's best hit so far, so a short nearest-hit ray costs the depth of the trees, not
// every node the ray's box touches. A callback that keeps every hit keeps its fraction at 1 and
// sees everything on the ray.
void RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

// The nearest hit that is neither `self` nor an object without contact response (a trigger):
// what a wheel stands on. Passed as a plain callback, the walk reaches it through Bullet's
// interface.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
  SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == self || (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* self;
};

// The wheel's ray: final, so that the walk calls its filter and collector directly.
struct NearestSolidRay final : SolidRay {
  using SolidRay::SolidRay;
};

// The same hits for the wheel's callback. Where the physics world holds only a few proxies, they
// are tested one by one instead of walked (RayTestFew).
void RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             NearestSolidRay& callback);

}  // namespace pv
