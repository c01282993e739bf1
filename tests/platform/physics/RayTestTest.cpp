// The broadphase ray walk against Bullet's own ray test, on a raw Bullet world: the same objects
// hit, and the same nearest hit (object, fraction, normal, compound part) for boxes, spheres, the
// ground plane and a turned compound of a box and a sphere, from above, from the side, and from
// inside a shape.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/PhysicsBroadphase.h"
#include "platform/physics/RayTest.h"

namespace pv {
namespace {

template <typename Broadphase = btDbvtBroadphase>
struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  Broadphase broadphase;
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
  World<> w;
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

// The physics world's broadphase files its moving proxies on a grid for short rays. Two worlds get
// the same objects and the same moves, one with that broadphase and one with Bullet's plain one
// (walked as a tree): every ray finds the same nearest hit, to the bit, and the same set of hits,
// while objects move a little (inside their fattened bounds), jump, come and go, and come to rest
// in the broadphase's other tree.
TEST(RayTest, TheGridOfMovingProxiesFindsWhatTheTreeFinds) {
  World<PhysicsBroadphase> gridded;
  World<> plain;
  std::mt19937 rng(20);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto addBoth = [&](auto makeShape, const btVector3& at, float turn) {
    gridded.Add(makeShape(), at, turn);
    plain.Add(makeShape(), at, turn);
  };
  addBoth([] { return new btStaticPlaneShape(btVector3(0, 1, 0), 0); }, btVector3(0, 0, 0), 0);
  addBoth([] { return new btBoxShape(btVector3(30, 0.5f, 2)); }, btVector3(10, 0.2f, 5), 0.3f);  // wide
  addBoth([] { return new btBoxShape(btVector3(1, 1, 1)); }, btVector3(3e6f, 1, 0), 0);          // far out
  for (int i = 0; i < 120; ++i) {
    const btVector3 at(uniform(-60, 60), uniform(0, 2), uniform(-60, 60));
    const float turn = uniform(0, 6.28f);
    if (i % 3 == 0) {
      const float r = uniform(0.2f, 1.5f);
      addBoth([r] { return new btSphereShape(r); }, at, turn);
    } else {
      const btVector3 h(uniform(0.2f, 2.5f), uniform(0.2f, 0.8f), uniform(0.2f, 2.5f));
      addBoth([h] { return new btBoxShape(h); }, at, turn);
    }
  }
  auto same = [&](const char* round) {
    for (int k = 0; k < 300; ++k) {
      btVector3 from(uniform(-65, 65), uniform(0, 3), uniform(-65, 65)), to;
      if (k % 10 == 9)
        to = btVector3(uniform(-65, 65), uniform(0, 3), uniform(-65, 65));  // long: the tree serves it
      else if (k % 3 == 0)
        to = from + btVector3(uniform(-4, 4), uniform(-1, 1), uniform(-4, 4));
      else
        to = from - btVector3(0, 0.6f, 0);  // a wheel's ray
      btCollisionWorld::ClosestRayResultCallback a(from, to), b(from, to);
      RayTest(gridded.world, from, to, a);
      RayTest(plain.world, from, to, b);
      ASSERT_EQ(a.hasHit(), b.hasHit()) << round << " ray " << k;
      if (a.hasHit()) {
        auto index = [](const auto& w, const btCollisionObject* o) {
          for (size_t i = 0; i < w.objects.size(); ++i)
            if (w.objects[i].get() == o) return static_cast<int>(i);
          return -1;
        };
        EXPECT_EQ(index(gridded, a.m_collisionObject), index(plain, b.m_collisionObject))
            << round << " ray " << k;
        EXPECT_EQ(a.m_closestHitFraction, b.m_closestHitFraction) << round << " ray " << k;
        EXPECT_EQ(a.m_hitNormalWorld, b.m_hitNormalWorld) << round << " ray " << k;
      }
      btCollisionWorld::AllHitsRayResultCallback all(from, to), allPlain(from, to);
      RayTest(gridded.world, from, to, all);
      RayTest(plain.world, from, to, allPlain);
      std::multiset<btScalar> fa, fb;
      for (int i = 0; i < all.m_hitFractions.size(); ++i) fa.insert(all.m_hitFractions[i]);
      for (int i = 0; i < allPlain.m_hitFractions.size(); ++i) fb.insert(allPlain.m_hitFractions[i]);
      EXPECT_EQ(fa, fb) << round << " ray " << k;
    }
  };
  auto move = [&](size_t i, const btTransform& t) {
    for (auto* w : {&gridded.world, &plain.world}) {
      btCollisionObject* o = (w == &gridded.world ? gridded.objects : plain.objects)[i].get();
      o->setWorldTransform(t);
      w->updateSingleAabb(o);
    }
  };
  auto step = [&] {
    gridded.world.performDiscreteCollisionDetection();
    plain.world.performDiscreteCollisionDetection();
  };
  // Half of them rest: a step leaves their bounds alone, so they go to the resting tree.
  auto rest = [](auto& w) {
    w.world.setForceUpdateAllAabbs(false);
    for (size_t i = 0; i < w.objects.size(); i += 2) w.objects[i]->setActivationState(ISLAND_SLEEPING);
  };
  rest(gridded);
  rest(plain);
  same("as added");
  for (int round = 0; round < 6; ++round) {
    for (size_t i = 3; i < gridded.objects.size(); ++i) {
      btTransform t = gridded.objects[i]->getWorldTransform();
      const int what = static_cast<int>(rng() % 4);
      if (what == 0)
        t.setOrigin(t.getOrigin() + btVector3(uniform(-0.05f, 0.05f), 0, uniform(-0.05f, 0.05f)));
      if (what == 1) t.setOrigin(btVector3(uniform(-60, 60), uniform(0, 2), uniform(-60, 60)));
      if (what == 2) t.setRotation(btQuaternion(btVector3(0, 1, 0), uniform(0, 6.28f)));
      if (what != 3) move(i, t);
    }
    same("after moves");
    // A few jump, turn or edge out of their bounds, one at a time.
    for (int k = 0; k < 6; ++k) {
      const size_t i = 3 + rng() % (gridded.objects.size() - 3);
      btTransform t = gridded.objects[i]->getWorldTransform();
      if (k % 3 == 0) t.setOrigin(btVector3(uniform(-60, 60), uniform(0, 2), uniform(-60, 60)));
      if (k % 3 == 1) t.setRotation(btQuaternion(btVector3(0, 1, 0), uniform(0, 6.28f)));
      if (k % 3 == 2) t.setOrigin(t.getOrigin() + btVector3(0.6f, 0, -0.4f));
      move(i, t);
      same("after a few changes");
    }
    // Some leave, new ones come.
    for (int k = 0; k < 5; ++k) {
      const size_t i = 3 + rng() % (gridded.objects.size() - 3);
      gridded.world.removeCollisionObject(gridded.objects[i].get());
      plain.world.removeCollisionObject(plain.objects[i].get());
      gridded.objects.erase(gridded.objects.begin() + static_cast<long>(i));
      plain.objects.erase(plain.objects.begin() + static_cast<long>(i));
      const btVector3 h(uniform(0.2f, 2), 0.5f, uniform(0.2f, 2));
      addBoth([h] { return new btBoxShape(h); }, btVector3(uniform(-60, 60), 0.5f, uniform(-60, 60)), 0);
    }
    same("after coming and going");
    // Proxies left alone for a few steps move to the broadphase's resting tree.
    for (int k = 0; k < 3; ++k) step();
    same("after steps");
  }
}

// A wheel's ray through a broadphase of a few proxies tests each of them instead of walking the
// trees and the grid. Two worlds get the same few objects and the same changes; in one the wheel's
// own callback casts (and may take that way), in the other a callback with the same filter that
// always walks. Every ray must find the same hit, to the bit: over the ground, a road, a box flush
// with the ground and two boxes of one height (ties the walk's order decides), a compound of a
// box and a sphere, a capsule (Bullet's general test), a trigger and the car itself, while objects move,
// rest, jump, turn into triggers, leave and come back.
TEST(RayTest, AWheelRayAmongFewProxiesFindsWhatTheWalkFinds) {
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // a compound does not own its parts
  World<PhysicsBroadphase> fast, walked;
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  using Make = std::function<btCollisionShape*()>;
  struct Thing {
    Make make;
    btVector3 at;
    float turn;
  };
  auto box = [](float x, float y, float z) -> Make {
    return [=] { return new btBoxShape(btVector3(x, y, z)); };
  };
  const Make compound = [&parts] {
    auto* c = new btCompoundShape();
    btTransform child;
    child.setIdentity();
    child.setOrigin(btVector3(0, 0.3f, 0));
    parts.emplace_back(new btBoxShape(btVector3(0.5f, 0.3f, 0.5f)));
    c->addChildShape(child, parts.back().get());
    child.setOrigin(btVector3(0.8f, 0.2f, 0));
    parts.emplace_back(new btSphereShape(0.4f));
    c->addChildShape(child, parts.back().get());
    return c;
  };
  const std::vector<Thing> things = {
      {[] { return new btStaticPlaneShape(btVector3(0, 1, 0), 0); }, {0, 0, 0}, 0},  // the ground
      {box(0.9f, 0.5f, 2), {0, 1.0f, 0}, 0},                                         // the car
      {box(1, 0.05f, 6), {3, 0.05f, 0}, 0},                                          // a road
      {box(1, 0.5f, 1), {-3, -0.5f, 2}, 0.4f},                                       // flush with the ground
      {box(0.6f, 0.25f, 0.6f), {-2, 0.25f, -3}, 0},                                  // two of one height
      {box(0.6f, 0.25f, 0.6f), {-1.5f, 0.25f, -3.2f}, 0.7f},
      {[] { return new btCapsuleShape(0.4f, 1.0f); }, {2, 0.9f, 4}, 0},
      {compound, {-4, 0, -1}, 1.1f},
  };
  auto add = [&](const Thing& thing) {
    fast.Add(thing.make(), thing.at, thing.turn);
    walked.Add(thing.make(), thing.at, thing.turn);
  };
  for (const Thing& thing : things) add(thing);
  ASSERT_LE(static_cast<int>(fast.objects.size()), 8);

  // The same filter as the wheel's, through the generic walk.
  using Walked = SolidRay;
  auto index = [](const auto& w, const btCollisionObject* o) {
    for (size_t i = 0; i < w.objects.size(); ++i)
      if (w.objects[i].get() == o) return static_cast<int>(i);
    return -1;
  };
  int hits = 0;
  auto same = [&](const char* round) {
    for (int k = 0; k < 400; ++k) {
      const btVector3 from(uniform(-6, 6), uniform(0.05f, 1.2f), uniform(-6, 6));
      btVector3 to = from - btVector3(0, 0.6f, 0);  // a wheel's ray
      if (k % 4 == 1) to = from + btVector3(uniform(-1, 1), uniform(-1.2f, 0.2f), uniform(-1, 1));
      if (k % 4 == 2) to = from + btVector3(uniform(-4, 4), uniform(-2, 0), uniform(-4, 4));  // past the grid
      if (k % 8 == 3) to = btVector3(from.x(), -0.5f, from.z());  // through the flush faces
      const btCollisionObject* self = fast.objects[1].get();
      const btCollisionObject* selfWalked = walked.objects[1].get();
      NearestSolidRay a(from, to, self);
      Walked b(from, to, selfWalked);
      RayTest(fast.world, from, to, a);
      RayTest(walked.world, from, to, b);
      ASSERT_EQ(a.hasHit(), b.hasHit()) << round << " ray " << k;
      if (!a.hasHit()) continue;
      ++hits;
      EXPECT_EQ(index(fast, a.m_collisionObject), index(walked, b.m_collisionObject))
          << round << " ray " << k;
      EXPECT_EQ(a.m_closestHitFraction, b.m_closestHitFraction) << round << " ray " << k;
      // x, y and z only: Bullet leaves a hit point's fourth component as it was.
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.m_hitNormalWorld[i], b.m_hitNormalWorld[i]) << round << " ray " << k;
        EXPECT_EQ(a.m_hitPointWorld[i], b.m_hitPointWorld[i]) << round << " ray " << k;
      }
    }
  };
  auto move = [&](size_t i, const btTransform& t) {
    for (auto* w : {&fast.world, &walked.world}) {
      btCollisionObject* o = (w == &fast.world ? fast.objects : walked.objects)[i].get();
      o->setWorldTransform(t);
      w->updateSingleAabb(o);
    }
  };
  auto step = [&] {
    fast.world.performDiscreteCollisionDetection();
    walked.world.performDiscreteCollisionDetection();
  };
  same("as added");
  for (int round = 0; round < 4; ++round) {
    step();
    same("after a step");
    // The car drives on a little, a box jumps, the sphere turns.
    btTransform car = fast.objects[1]->getWorldTransform();
    car.setOrigin(car.getOrigin() + btVector3(0.3f, 0, 0.2f));
    move(1, car);
    btTransform jump = fast.objects[4]->getWorldTransform();
    jump.setOrigin(btVector3(uniform(-5, 5), 0.25f, uniform(-5, 5)));
    move(4, jump);
    same("after moves");
    // The road turns into a trigger and back.
    fast.objects[2]->setCollisionFlags(fast.objects[2]->getCollisionFlags() ^
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    walked.objects[2]->setCollisionFlags(walked.objects[2]->getCollisionFlags() ^
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    same("with the road a trigger or not");
    // One leaves, and comes back in the other stage of the broadphase.
    const size_t leaving = 3 + static_cast<size_t>(round) % 5;
    fast.world.removeCollisionObject(fast.objects[leaving].get());
    walked.world.removeCollisionObject(walked.objects[leaving].get());
    same("with one gone");
    step();
    fast.world.addCollisionObject(fast.objects[leaving].get());
    walked.world.addCollisionObject(walked.objects[leaving].get());
    same("with it back");
  }
  // Left alone, they rest in the broadphase's other tree.
  fast.world.setForceUpdateAllAabbs(false);
  walked.world.setForceUpdateAllAabbs(false);
  for (auto* w : {&fast, &walked})
    for (auto& o : w->objects) o->setActivationState(ISLAND_SLEEPING);
  for (int k = 0; k < 3; ++k) step();
  same("at rest");
  EXPECT_GT(hits, 1000);
}

}  // namespace
}  // namespace pv
