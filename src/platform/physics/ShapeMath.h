#pragma once
// Exact overlap and ray tests for the plain shapes that fill a city (boxes, spheres, the ground
// plane), cheaper than Bullet's general convex algorithms (internal to the physics folder).
#include <LinearMath/btTransform.h>

namespace pv::shapes {

// Oriented boxes given by pose and half extents: true when they overlap or touch.
bool BoxBox(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB);
bool SphereBox(const btVector3& center, btScalar radius, const btTransform& box, const btVector3& half);
inline bool SphereSphere(const btVector3& a, btScalar ra, const btVector3& b, btScalar rb) {
  return (a - b).length2() <= (ra + rb) * (ra + rb);
}

// Ray from `from` along unit `dir` up to `maxT`. A ray that starts inside the shape misses it.
// On a hit: the distance and the outward world normal.
bool RayBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& dir,
            btScalar maxT, btScalar& t, btVector3& normal);
bool RaySphere(const btVector3& center, btScalar radius, const btVector3& from, const btVector3& dir,
               btScalar maxT, btScalar& t, btVector3& normal);
// The plane through the pose's origin with the pose's local +Y as normal; hit only from the front.
bool RayPlane(const btTransform& plane, const btVector3& localNormal, btScalar constant,
              const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal);

}  // namespace pv::shapes
