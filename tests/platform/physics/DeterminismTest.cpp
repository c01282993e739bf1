// The same scripted run gives bit-identical poses and the same event sequence.
#include "PhysicsFixture.h"

namespace pv::test {
namespace {

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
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
    *hash = Mix(*hash, &kind, sizeof kind);
    *hash = Mix(*hash, other->gameObject->name.data(), other->gameObject->name.size());
  }
};

// A pile of boxes dropped on the ground through a trigger, pushed by a kinematic sweeper.
uint64_t RunScene() {
  Engine engine;
  engine.AddModule<PhysicsWorld>();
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
    b->AddComponent<Rigidbody>()->mass = 1.0f + i * 0.1f;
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
  for (GameObject* b : boxes) {
    const Vector3 p = b->transform->Position();
    const Quaternion q = b->transform->Rotation();
    hash = Mix(hash, &p, sizeof p);
    hash = Mix(hash, &q, sizeof q);
  }
  return hash;
}

TEST(PhysicsDeterminismTest, SameRunSameStateHash) {
  const uint64_t first = RunScene();
  EXPECT_EQ(RunScene(), first);
  EXPECT_EQ(RunScene(), first);
}

}  // namespace
}  // namespace pv::test
