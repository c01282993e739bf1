/*
 * Checks how the player component ties a car together: it finds the controller and the engine
 * sound, publishes itself as the single instance, and switches both parts when the engine is
 * started or killed. The fixture builds a complete default car in a real engine with physics and
 * audio modules. The last test uses an object with no car parts instead.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSound.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_CarBuilder.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"

namespace pv {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddModule<PhysicsWorld>();
    engine.AddModule<AudioSystem>();
    car = GameObject::Create("Car");
    // Stays inactive while it is assembled, so the player wakes only when the controller and the
    // sound it looks for are in place.
    car->SetActive(false);
    controller = KVR_CarBuilder::BuildDefaultCar(*car);
    sound = GameObject::Create("Engine", car->transform)->AddComponent<EngineSound>();
    player = car->AddComponent<Player>();
    car->SetActive(true);
  }
  Engine engine;
  GameObject* car = nullptr;
  KVR_CarController* controller = nullptr;
  EngineSound* sound = nullptr;
  Player* player = nullptr;
};

TEST_F(PlayerTest, TagsTheCarAndFindsItsParts) {
  EXPECT_EQ(Player::Instance, player);
  EXPECT_EQ(car->tag, Player::TAG);
  EXPECT_EQ(player->carController, controller);
  EXPECT_EQ(player->customEngineSound, sound);
}

TEST_F(PlayerTest, StartAndKillEngineSwitchTheControllerAndTheSound) {
  player->StartEngine();
  EXPECT_TRUE(controller->engineRunning);
  EXPECT_TRUE(controller->canControl);
  EXPECT_TRUE(sound->IsRunning());
  // Gives the sound 60 frames, 1.2 s, to get to its running loop.
  engine.RunFrames(60, 0.02f);
  EXPECT_TRUE(sound->LoopPlaying());

  player->KillEngine();
  EXPECT_FALSE(controller->engineRunning);
  EXPECT_FALSE(controller->canControl);
  EXPECT_FALSE(sound->IsRunning());
  EXPECT_FALSE(sound->LoopPlaying());
}

TEST_F(PlayerTest, InstanceGoesWithTheCar) {
  GameObject::Destroy(car);
  // The instance is checked one tick after Destroy, not straight after the call.
  engine.Tick(0.02f);
  EXPECT_EQ(Player::Instance, nullptr);
}

TEST(PlayerWithoutCarTest, EngineCallsOnABareObjectDoNothing) {
  Engine engine;
  auto* p = GameObject::Create("NoCar")->AddComponent<Player>();
  p->StartEngine();
  p->KillEngine();
  // With no controller to ask, the speed reads as 0.
  EXPECT_EQ(p->CurrentSpeedKmh(), 0);
}

}  // namespace
}  // namespace pv
