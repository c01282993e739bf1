/*
 * Overlap tests for boxes and spheres, and ray tests that also give distance and normal. The box
 * functions work in a box's own frame, where its faces are axis-aligned, and RayBox turns the
 * normal back to world space at the end. No state is kept, and the ray tests write t and normal
 * only on a hit. Ray directions must be of unit length, or t would not be a distance.
 */
#include "platform/physics/ShapeMath.h"

#include <cmath>

namespace pv::shapes {

bool BoxBox(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB) {
  // Separating axes: 3 + 3 face normals and 9 edge pairs, in A's frame.
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3& rb = b.getBasis();
  const btMatrix3x3 r = ra.transposeTimes(rb);  // B's axes in A's frame (columns)
  const btVector3 d = ra.transpose() * (b.getOrigin() - a.getOrigin());
  btScalar absR[3][3];
  const btScalar eps = btScalar(1e-6);  // keeps near-parallel edges from giving false separations
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + eps;
  // A's face normals. With unit half extents, no rotation and centres 3 apart along x, 3 > 1 + 1
  // separates them; at exactly 2 the strict test counts as touching.
  for (int i = 0; i < 3; ++i) {
    const btScalar rB = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    if (std::fabs(d[i]) > halfA[i] + rB) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar rA = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
    const btScalar dist = d[0] * r[0][j] + d[1] * r[1][j] + d[2] * r[2][j];
    if (std::fabs(dist) > rA + halfB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is A's edge i crossed with B's edge j, left unnormalised: both sides scale with
      // its length, so the comparison still holds.
      const btScalar rA = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
      const btScalar rB = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      const btScalar dist = d[i2] * r[i1][j] - d[i1] * r[i2][j];
      if (std::fabs(dist) > rA + rB) return false;
    }
  }
  return true;
}

bool SphereBox(const btVector3& center, btScalar radius, const btTransform& box, const btVector3& half) {
  const btVector3 local = box.invXform(center);
  btVector3 closest;
  // A centre inside the box clamps to itself, so its distance is 0 and the test passes.
  for (int i = 0; i < 3; ++i) closest[i] = btClamped(local[i], -half[i], half[i]);
  return (local - closest).length2() <= radius * radius;
}

bool RayBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& dir,
            btScalar maxT, btScalar& t, btVector3& normal) {
  const btVector3 o = box.invXform(from);
  const btVector3 v = box.getBasis().transpose() * dir;
  btScalar enter = 0, exit = maxT;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) < btScalar(1e-12)) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    const btScalar inv = 1 / v[i];
    btScalar t0 = (-half[i] - o[i]) * inv, t1 = (half[i] - o[i]) * inv;
    btScalar s = -1;  // entering through the -i face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    // Only a slab entered ahead of the start sets axis. Half extent 1, start at x = -5 heading +x:
    // t0 = 4 and t1 = 6, so t = 4 and the normal is -x.
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // starts inside (or on the surface going in)
  t = enter;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  normal = box.getBasis() * n;
  return true;
}

bool RaySphere(const btVector3& center, btScalar radius, const btVector3& from, const btVector3& dir,
               btScalar maxT, btScalar& t, btVector3& normal) {
  const btVector3 m = from - center;
  const btScalar c = m.length2() - radius * radius;
  if (c <= 0) return false;  // starts inside
  const btScalar b = m.dot(dir);
  if (b > 0) return false;  // moving away
  const btScalar disc = b * b - c;
  if (disc < 0) return false;
  // The smaller root is the near side. Radius 1 met head-on from 5 away: b = -5, c = 24, disc = 1,
  // hit = 4.
  const btScalar hit = -b - std::sqrt(disc);
  if (hit > maxT) return false;
  t = std::max(hit, btScalar(0));
  normal = (from + dir * t - center) / radius;
  return true;
}

bool RayPlane(const btTransform& plane, const btVector3& localNormal, btScalar constant,
              const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal) {
  const btVector3 n = plane.getBasis() * localNormal;
  const btScalar offset = n.dot(plane.getOrigin()) + constant;
  const btScalar height = n.dot(from) - offset;
  const btScalar along = n.dot(dir);
  if (height < 0 || along >= 0) return false;
  // From height 10 with along = -0.5 the ray travels 20.
  const btScalar hit = -height / along;
  if (hit > maxT) return false;
  t = hit;
  normal = n;
  return true;
}

}  // namespace pv::shapes
