// The exact box and sphere tests agree with Bullet's general convex algorithms on random poses.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/ShapeMath.h"

namespace pv {
namespace {

btTransform RandomPose(std::mt19937& rng, float spread) {
  std::uniform_real_distribution<float> u(-1, 1);
  btQuaternion q(u(rng), u(rng), u(rng), u(rng) + 1.5f);
  q.normalize();
  return btTransform(q, btVector3(u(rng), u(rng), u(rng)) * spread);
}

btVector3 RandomHalf(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(0.2f, 2.0f);
  return btVector3(u(rng), u(rng), u(rng));
}

// Signed distance between two convex shapes by Bullet (negative when they overlap).
float BulletDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                     const btTransform& tb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a, &b, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  return out.m_hasResult ? out.m_distance : 1e9f;
}

TEST(ShapeMathTest, BoxBoxAndSphereBoxMatchBullet) {
  std::mt19937 rng(5);
  int overlapping = 0, separate = 0;
  for (int i = 0; i < 3000; ++i) {
    const btTransform ta = RandomPose(rng, 3), tb = RandomPose(rng, 3);
    const btVector3 ha = RandomHalf(rng), hb = RandomHalf(rng);
    btBoxShape a(ha), b(hb);
    const float d = BulletDistance(a, ta, b, tb);
    if (std::abs(d) < 0.1f) continue;  // Bullet rounds box edges by its margin
    const bool expected = d < 0;
    ASSERT_EQ(shapes::BoxBox(ta, ha, tb, hb), expected) << "case " << i << " distance " << d;
    (expected ? overlapping : separate)++;

    const float r = hb.x();
    btSphereShape s(r);
    const float ds = BulletDistance(a, ta, s, tb);
    if (std::abs(ds) >= 0.1f) {
      ASSERT_EQ(shapes::SphereBox(tb.getOrigin(), r, ta, ha), ds < 0) << "case " << i;
    }
  }
  EXPECT_GT(overlapping, 300);
  EXPECT_GT(separate, 300);
}

// Reference: march along the ray in small steps and look for the first point inside the box.
TEST(ShapeMathTest, RayBoxFindsTheFirstPointInside) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1, 1);
  int hits = 0, misses = 0;
  for (int i = 0; i < 1000; ++i) {
    const btTransform pose = RandomPose(rng, 2);
    const btVector3 half = RandomHalf(rng);
    const btVector3 from(u(rng) * 8, u(rng) * 8, u(rng) * 8);
    // Half of the rays aim near the box, the others anywhere.
    btVector3 dir = i % 2 ? btVector3(u(rng), u(rng), u(rng))
                          : pose.getOrigin() + btVector3(u(rng), u(rng), u(rng)) * 2 - from;
    if (dir.length2() < 1e-4f) continue;
    dir.normalize();
    auto inside = [&](btScalar t, btScalar slack) {
      const btVector3 p = pose.invXform(from + dir * t);
      for (int k = 0; k < 3; ++k)
        if (std::abs(p[k]) > half[k] - slack) return false;
      return true;
    };
    if (inside(0, -1e-3f)) continue;  // starting inside is a miss by our rule
    btScalar first = -1;
    for (int k = 0; k <= 20000 && first < 0; ++k)
      if (inside(k * 0.001f, 0)) first = k * 0.001f;
    btScalar t;
    btVector3 n;
    const bool hit = shapes::RayBox(pose, half, from, dir, 20, t, n);
    if (first < 0) {
      // Nothing inside at 1 mm steps: at most a graze of the surface.
      if (hit) {
        EXPECT_FALSE(inside(t + 0.002f, 2e-3f)) << "case " << i;
      }
      misses += !hit;
      continue;
    }
    ASSERT_TRUE(hit) << "case " << i;
    ++hits;
    EXPECT_NEAR(t, first, 2e-3f) << "case " << i;
    const btVector3 localNormal = pose.getBasis().transpose() * n;
    const int axis = localNormal.closestAxis();
    EXPECT_NEAR(std::abs(localNormal[axis]), 1.0f, 1e-5f);
    EXPECT_NEAR(pose.invXform(from + dir * t)[axis], localNormal[axis] * half[axis], 1e-4f) << "case " << i;
    EXPECT_LT(n.dot(dir), 0) << "the face looks at the ray";
  }
  EXPECT_GT(hits, 200);
  EXPECT_GT(misses, 200);
}

}  // namespace
}  // namespace pv
