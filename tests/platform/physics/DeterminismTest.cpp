// The same scripted run gives bit-identical poses and the same event sequence.
#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"
#include "platform/time/Time.h"

namespace pv::test {
namespace {

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
  return h;
}

uint64_t MixPoses(uint64_t h, const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    const Vector3 p = o->transform->Position();
    const Quaternion q = o->transform->Rotation();
    h = Mix(h, &p, sizeof p);
    h = Mix(h, &q, sizeof q);
  }
  return h;
}

class EventCounter : public Component {
 public:
  uint64_t* hash = nullptr;
  void OnCollisionEnter(const Collision& c) override { Add(1, c.collider); }
  void OnCollisionExit(const Collision& c) override { Add(2, c.collider); }
  void OnTriggerEnter(Collider* other) override { Add(3, other); }
  void OnTriggerExit(Collider* other) override { Add(4, other); }

 private:
  void Add(int kind, Collider* other) {
    const uint64_t frame = Time::FrameCount();
    *hash = Mix(*hash, &frame, sizeof frame);
    *hash = Mix(*hash, &kind, sizeof kind);
    *hash = Mix(*hash, other->gameObject->name.data(), other->gameObject->name.size());
  }
};

// A pile of boxes dropped on the ground through a trigger, pushed by a kinematic sweeper; with
// `continuousBox` one of them asks for Bullet's continuous collision.
uint64_t RunScene(bool skipEmptyManifolds = true, bool mergePasses = true, bool continuousBox = false) {
  Engine engine;
  PhysicsWorld& world = engine.AddModule<PhysicsWorld>();
  world.solverSkipsEmptyManifolds = skipEmptyManifolds;
  world.mergesBodyPasses = mergePasses;
  uint64_t hash = 1469598103934665603ull;
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<GroundCollider>();
  GameObject* zone = GameObject::Create("Zone");
  zone->transform->SetPosition({0, 1, 0});
  auto* zoneBox = zone->AddComponent<BoxCollider>();
  zoneBox->size = {6, 2, 6};
  zoneBox->isTrigger = true;
  zone->AddComponent<EventCounter>()->hash = &hash;
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 12; ++i) {
    GameObject* b = GameObject::Create("Box" + std::to_string(i));
    b->transform->SetPosition({(i % 3) * 0.7f - 0.7f, 2.0f + i * 1.1f, (i % 4) * 0.4f - 0.6f});
    b->transform->SetEulerAngles({i * 7.0f, i * 13.0f, i * 3.0f});
    b->AddComponent<BoxCollider>();
    auto* body = b->AddComponent<Rigidbody>();
    body->mass = 1.0f + i * 0.1f;
    if (continuousBox && i == 5) {
      body->Body()->setCcdMotionThreshold(0.05f);
      body->Body()->setCcdSweptSphereRadius(0.2f);
    }
    b->AddComponent<EventCounter>()->hash = &hash;
    boxes.push_back(b);
  }
  GameObject* sweeper = GameObject::Create("Sweeper");
  sweeper->transform->SetPosition({-6, 0.5f, 0});
  sweeper->AddComponent<BoxCollider>()->size = {0.5f, 1, 6};
  auto* kinematic = sweeper->AddComponent<Rigidbody>();
  kinematic->isKinematic = true;
  for (int step = 0; step < 300; ++step) {
    if (step >= 150) kinematic->MovePosition({-6 + (step - 150) * 0.05f, 0.5f, 0});
    engine.Tick(0.02f);
  }
  return MixPoses(hash, boxes);
}

TEST(PhysicsDeterminismTest, SameRunSameStateHash) {
  const uint64_t first = RunScene();
  EXPECT_EQ(RunScene(), first);
  EXPECT_EQ(RunScene(), first);
}

// Bodies dropped onto an endless ground plane (tilted by `tilt` degrees), one lifted off it by
// hand while resting, and two bodies shaped like vehicles, held above it by forces at their
// corners, let down onto it (one slowly, through the band where Bullet keeps points short of a
// touch) and lifted again: every pose of every step and every event, hashed.
uint64_t RunGroundScene(bool skipClearGround, float tilt, int64_t* skipped, bool skipEmptyManifolds = true,
                        bool mergePasses = true) {
  Engine engine;
  PhysicsWorld& world = engine.AddModule<PhysicsWorld>();
  world.skipClearGround = skipClearGround;
  world.solverSkipsEmptyManifolds = skipEmptyManifolds;
  world.mergesBodyPasses = mergePasses;
  uint64_t hash = 1469598103934665603ull;
  GameObject* ground = GameObject::Create("Ground");
  ground->transform->SetPosition({0, -1, 0});
  ground->transform->SetEulerAngles({tilt, 0, tilt * 0.5f});
  ground->AddComponent<GroundCollider>();
  std::vector<GameObject*> movers;
  for (int i = 0; i < 8; ++i) {
    GameObject* o = GameObject::Create("Drop" + std::to_string(i));
    o->transform->SetPosition({(i % 4) * 3.0f - 4.5f, 0.5f + i * 0.7f, (i / 4) * 3.0f});
    o->transform->SetEulerAngles({i * 11.0f, i * 17.0f, i * 5.0f});
    if (i % 3 == 2)
      o->AddComponent<SphereCollider>();
    else
      o->AddComponent<BoxCollider>()->size = {1.0f + i * 0.2f, 0.6f, 1.2f};
    o->AddComponent<Rigidbody>()->mass = 1.0f + i;
    o->AddComponent<EventCounter>()->hash = &hash;
    movers.push_back(o);
  }
  // The body box sits high above the centre of mass, as on the default car; the bus is long, so
  // Bullet's contact threshold for it is wider than the slack in the bounds.
  struct Vehicle {
    Rigidbody* body;
    Vector3 half;  // of the box, m
  };
  std::vector<Vehicle> vehicles;
  for (const Vector3 size : {Vector3(1.7f, 1.0f, 4.1f), Vector3(2.5f, 1.2f, 11.0f)}) {
    GameObject* o = GameObject::Create(vehicles.empty() ? "Car" : "Bus");
    o->transform->SetPosition({vehicles.empty() ? 0.0f : 8.0f, 0, 9});
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = 1200 * size.z / 4.1f;
    body->centerOfMass = {0, 0.55f, 0};
    auto* shell = o->AddComponent<BoxCollider>();
    shell->size = size;
    shell->center = {0, 0.95f, 0};
    o->AddComponent<EventCounter>()->hash = &hash;
    movers.push_back(o);
    vehicles.push_back({body, size * 0.5f});
  }
  // Springs at the four corners hold each corner `height` above the ground while it drives.
  auto hold = [ground](const Vehicle& v, float height) {
    Transform* t = v.body->transform;
    for (float x : {-v.half.x, v.half.x})
      for (float z : {-v.half.z, v.half.z}) {
        const Vector3 corner = t->TransformPoint({x, 0, z});
        const float above = glm::dot(corner - ground->transform->Position(), ground->transform->Up());
        const float spring = 3000.0f * (height - above) - 300.0f * v.body->GetPointVelocity(corner).y;
        v.body->AddForceAtPosition({0, (v.body->mass * 9.81f / 4 + spring * 4.0f), 0}, corner);
      }
    v.body->AddForce(t->Forward() * (v.body->mass * 0.75f));
  };

  for (int step = 0; step < 420; ++step) {
    if (step < 150 || (step >= 260 && step < 360)) hold(vehicles[0], 0.35f);
    // The bus comes down 3 mm a step until its box (0.35 m above the corners) sinks in, and is
    // lifted again.
    if (step < 360) hold(vehicles[1], step < 100 ? 0.0f : step < 250 ? (100 - step) * 0.003f : 0.3f);
    if (step == 200) movers[1]->transform->SetPosition(movers[1]->transform->Position() + Vector3(0, 3, 0));
    engine.Tick(0.02f);
    hash = MixPoses(hash, movers);
  }
  *skipped = world.GroundTestsSkipped();
  return hash;
}

TEST(PhysicsDeterminismTest, SkippingTheGroundTestsOfClearBodiesChangesNothing) {
  for (float tilt : {0.0f, 7.0f}) {
    int64_t none = 0, skipped = 0;
    const uint64_t tested = RunGroundScene(false, tilt, &none);
    EXPECT_EQ(RunGroundScene(true, tilt, &skipped), tested) << "tilt " << tilt;
    EXPECT_EQ(none, 0);
    EXPECT_GT(skipped, 300) << "bodies spend steps clear of the ground";
  }
}

// The pile (islands of many manifolds, some of them empty, and a kinematic sweeper) and the
// ground scene give the same poses and events whether the solver converts the manifolds without
// contact points or not.
TEST(PhysicsDeterminismTest, PassingOverEmptyManifoldsInTheSolverChangesNothing) {
  EXPECT_EQ(RunScene(true), RunScene(false));
  for (float tilt : {0.0f, 7.0f}) {
    int64_t skipped = 0;
    EXPECT_EQ(RunGroundScene(true, tilt, &skipped, true), RunGroundScene(true, tilt, &skipped, false))
        << "tilt " << tilt;
  }
}

// Taking each body through Bullet's per-step passes in one walk gives the same poses and events
// as Bullet's walks pass after pass: the pile (bodies falling asleep and woken by a kinematic
// sweeper), the pile with a box that asks for continuous collision (the passes then stay apart),
// and the ground scene.
TEST(PhysicsDeterminismTest, OneWalkThroughTheBodyPassesChangesNothing) {
  EXPECT_EQ(RunScene(true, true), RunScene(true, false));
  EXPECT_EQ(RunScene(true, true, true), RunScene(true, false, true));
  for (float tilt : {0.0f, 7.0f}) {
    int64_t skipped = 0;
    EXPECT_EQ(RunGroundScene(true, tilt, &skipped, true, true),
              RunGroundScene(true, tilt, &skipped, true, false))
        << "tilt " << tilt;
  }
}

}  // namespace
}  // namespace pv::test
