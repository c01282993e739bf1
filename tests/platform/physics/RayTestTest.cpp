// The broadphase ray walk against Bullet's own ray test, on a raw Bullet world: the same objects
// hit, and the same nearest hit (object, fraction, normal, compound part) for boxes, spheres, the
// ground plane and a turned compound of a box and a sphere, from above, from the side, and from
// inside a shape.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/physics/RayTest.h"

namespace pv {
namespace {

struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  btCollisionObject* Add(btCollisionShape* shape, const btVector3& at, float turn = 0) {
    shapes.emplace_back(shape);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    btTransform t(btQuaternion(btVector3(0, 1, 0), turn), at);
    o->setWorldTransform(t);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return objects.back().get();
  }
  ~World() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

TEST(RayTest, NearestHitMatchesBulletsOwnRayTest) {
  World w;
  w.Add(new btStaticPlaneShape(btVector3(0, 1, 0), 0), btVector3(0, 0, 0));
  w.Add(new btBoxShape(btVector3(1, 0.5f, 1)), btVector3(0, 0.5f, 0));
  w.Add(new btSphereShape(0.5f), btVector3(5, 1, 0));
  auto* compound = new btCompoundShape();
  w.shapes.emplace_back(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
  btTransform child;
  child.setIdentity();
  child.setOrigin(btVector3(0, 1, 0));
  compound->addChildShape(child, w.shapes.back().get());
  w.shapes.emplace_back(new btSphereShape(0.4f));
  child.setOrigin(btVector3(1.5f, 0.5f, 0));
  compound->addChildShape(child, w.shapes.back().get());
  w.Add(compound, btVector3(-5, 0, 0), 0.5f);
  for (int i = 0; i < 20; ++i)
    w.Add(new btBoxShape(btVector3(0.2f, 0.2f, 0.2f)), btVector3(i * 1.5f - 15, 4, 8));
  w.world.updateAabbs();

  struct Case {
    const char* name;
    btVector3 from, to;
  };
  const Case cases[] = {
      {"down onto the ground", {10, 2, 3}, {10, -1, 3}},
      {"down onto the box", {0.5f, 3, 0.5f}, {0.5f, -1, 0.5f}},
      {"down onto the sphere", {5, 3, 0}, {5, -1, 0}},
      {"down onto the compound", {-5, 3, 0}, {-5, -1, 0}},
      {"down onto the compound's sphere",
       {-5 + 1.5f * std::cos(0.5f), 3, -1.5f * std::sin(0.5f)},
       {-5 + 1.5f * std::cos(0.5f), -1, -1.5f * std::sin(0.5f)}},
      {"across the compound", {-9, 1.1f, 0.1f}, {-1, 1.1f, 0.1f}},
      {"across the box", {-3, 0.25f, 0.2f}, {3, 0.25f, 0.2f}},
      {"along the row of small boxes", {-20, 4, 8}, {20, 4, 8}},
      {"short of everything", {10, 3, 3}, {10, 2, 3}},
  };
  // The nearest hit and the compound part it names.
  struct Nearest : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int part = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  for (const Case& c : cases) {
    Nearest ours(c.from, c.to), bullets(c.from, c.to);
    RayTest(w.world, c.from, c.to, ours);
    w.world.rayTest(c.from, c.to, bullets);
    ASSERT_EQ(ours.hasHit(), bullets.hasHit()) << c.name;
    if (!ours.hasHit()) continue;
    EXPECT_EQ(ours.m_collisionObject, bullets.m_collisionObject) << c.name;
    if (ours.m_collisionObject->getCollisionShape()->isCompound())
      EXPECT_EQ(ours.part, bullets.part) << c.name;
    // Bullet's convex cast stops within millimetres of a face seen at a slant; ours is exact.
    EXPECT_NEAR(ours.m_closestHitFraction, bullets.m_closestHitFraction, 1e-3f) << c.name;
    EXPECT_NEAR(ours.m_hitNormalWorld.dot(bullets.m_hitNormalWorld.normalized()), 1.0f, 1e-3f) << c.name;
  }
  // Collecting every hit, the same objects (Bullet reports the ground once per triangle).
  for (const Case& c : cases) {
    btCollisionWorld::AllHitsRayResultCallback ours(c.from, c.to), bullets(c.from, c.to);
    RayTest(w.world, c.from, c.to, ours);
    w.world.rayTest(c.from, c.to, bullets);
    auto objects = [](const btCollisionWorld::AllHitsRayResultCallback& cb) {
      std::set<const btCollisionObject*> out;
      for (int i = 0; i < cb.m_collisionObjects.size(); ++i) out.insert(cb.m_collisionObjects[i]);
      return out;
    };
    EXPECT_EQ(objects(ours), objects(bullets)) << c.name;
  }
}

}  // namespace
}  // namespace pv
