// The blob shadow of the player's car kept on what lies under the car, and left on the car where
// the scene has no projector (the garage).
#include "MenuFixture.h"
#include "menus/ShadowProjector.h"
#include "menus/VehicleShadow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"

namespace pv::test {
namespace {

class ShadowProjectorTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    engine.AddModule<PhysicsWorld>();
  }
  static GameObject* Box(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform->SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  // A car on the "Player" layer with a collider of its own and its shadow node.
  static GameObject* Car(Vector3 at) {
    GameObject* car = Box("Car", at, {2, 1.4f, 4.5f});
    car->layer = Layers::NameToLayer("Player");
    car->transform->SetRotation(math::Euler(0, 30, 0));
    car->AddComponent<Player>();
    GameObject::Create("Shadow", car->transform)->AddComponent<VehicleShadow>();
    return car;
  }
};

TEST_F(ShadowProjectorTest, TheShadowLiesOnWhatIsUnderTheCarAndStaysWhereNothingIs) {
  Box("Road", {0, -0.5f, 0}, {40, 1, 40});
  Box("Kerb", {10, 0.15f, 0}, {4, 0.3f, 4});
  Box("StopVolume", {0, 1.5f, 0}, {8, 3, 8}, true);  // a lesson's trigger over the car
  auto* projector = GameObject::Create("ShadowProjector")->AddComponent<ShadowProjector>();
  GameObject* car = Car({0, 0.7f, 0});
  engine.RunFrames(3, 0.02f);
  Transform* shadow = projector->Shadow();
  ASSERT_NE(shadow, nullptr) << "handed over";
  EXPECT_EQ(shadow->Parent(), nullptr) << "and off the car";
  EXPECT_NEAR(shadow->Position().y, 0.2f, 1e-3f) << "on the road, not on the car or the trigger";
  EXPECT_NEAR(shadow->Position().x, 0, 1e-3f);
  EXPECT_NEAR(glm::dot(shadow->Forward(), car->transform->Forward()), 1, 1e-4f) << "turned with the car";

  car->transform->SetPosition({10, 1, 0});
  engine.RunFrames(2, 0.02f);
  EXPECT_NEAR(shadow->Position().y, 0.5f, 1e-3f) << "on the kerb";
  EXPECT_NEAR(shadow->Position().x, 10, 1e-3f);

  car->transform->SetPosition({200, 1, 0});
  engine.RunFrames(2, 0.02f);
  EXPECT_NEAR(shadow->Position().x, 10, 1e-3f) << "nothing under the car: the shadow stays";
}

TEST_F(ShadowProjectorTest, WithoutAProjectorTheShadowStaysOnTheCar) {
  GameObject* car = Car({0, 0.7f, 0});
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(car->transform->Find("Shadow")->Parent(), car->transform);
}

}  // namespace
}  // namespace pv::test
