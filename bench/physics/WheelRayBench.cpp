// A wheel's ray in a lesson's world (the ground, the car and a finish volume) and in a street of
// cars: the ray the car casts (NearestSolidRay) against the same filter through the plain walk,
// on a raw Bullet world with the physics world's broadphase. Time per ray.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/PhysicsBroadphase.h"
#include "platform/physics/RayTest.h"

namespace pv {
namespace {

struct Street {
  explicit Street(int cars) {
    Add(new btStaticPlaneShape(btVector3(0, 1, 0), 0), btVector3(0, 0, 0));
    auto* finish = Add(new btBoxShape(btVector3(4, 1.5f, 7)), btVector3(0, 1.5f, 30));
    finish->setCollisionFlags(finish->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    for (int i = 0; i < cars; ++i)
      Add(new btBoxShape(btVector3(0.85f, 0.5f, 2.05f)), btVector3((i % 8) * 40.0f, 0.95f, (i / 8) * 40.0f));
    world.updateAabbs();
    world.performDiscreteCollisionDetection();
  }
  ~Street() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  btCollisionObject* Add(btCollisionShape* shape, const btVector3& at) {
    shapes.emplace_back(shape);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return objects.back().get();
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  PhysicsBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// state.range(0): cars in the street; the first car casts its four wheel rays.
template <typename Ray>
void WheelRays(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  const btCollisionObject* car = street.objects[2].get();
  const btVector3 wheels[4] = {
      {-0.75f, 0.45f, 1.3f}, {0.75f, 0.45f, 1.3f}, {-0.75f, 0.45f, -1.3f}, {0.75f, 0.45f, -1.3f}};
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const btVector3 from = wheels[i++ & 3];
    const btVector3 to = from - btVector3(0, 0.62f, 0);
    Ray ray(from, to, car);
    RayTest(street.world, from, to, ray);
    hits += ray.hasHit();
    benchmark::DoNotOptimize(ray.m_closestHitFraction);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  if (hits != static_cast<size_t>(state.iterations())) state.SkipWithError("a wheel missed the ground");
}

void BM_WheelRay(benchmark::State& state) {
  WheelRays<NearestSolidRay>(state);
}
void BM_WheelRayWalked(benchmark::State& state) {
  WheelRays<SolidRay>(state);
}
BENCHMARK(BM_WheelRay)->Arg(1)->Arg(200);
BENCHMARK(BM_WheelRayWalked)->Arg(1)->Arg(200);

}  // namespace
}  // namespace pv
