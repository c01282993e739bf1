#pragma once
// Ray tests through a Bullet world's broadphase for any Bullet ray callback: boxes, spheres and the
// ground plane are tested exactly, other shapes go through Bullet's general test. The callback's
// needsCollision filters and its addSingleResult collects (with the normal in world space).
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace pv {

// The nearest hit: walks both broadphase trees nearer child first and skips nodes beyond the best
// hit so far, so a short ray costs the depth of the trees, not every node the ray's box touches.
void RayTestNearest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback);
// Every hit along the ray (the callback decides what it keeps).
void RayTestAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                btCollisionWorld::RayResultCallback& callback);

}  // namespace pv
