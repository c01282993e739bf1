#include <gtest/gtest.h>

#include "SandboxEngine.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "sandbox/SandboxDriver.h"
#include "sandbox/TownBuilder.h"

namespace pv::test {
namespace {

// The sandbox without any picture: the same scene file, no GL context, no renderer.
class SandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareSandboxEngine(engine);
    auto op = engine.Scenes().LoadScene("sandbox");
    // LoadScene hands back an operation; its outcome is read only after a frame has run.
    engine.Tick(0.02f);
    ASSERT_FALSE(op->failed);
    car = GameObject::Find("Car");
    ASSERT_NE(car, nullptr);
  }
  Engine engine;
  // Being a member, the capture exists before SetUp loads the scene and so records what loading
  // logs.
  LogCapture log;
  GameObject* car = nullptr;
};

TEST_F(SandboxTest, LoadsHeadlessWithItsTown) {
  EXPECT_EQ(Renderer::Current(), nullptr);
  auto* town = GameObject::FindObjectOfType<TownBuilder>();
  ASSERT_NE(town, nullptr);
  // Nine blocks of 20 buildings each, 180 in all.
  EXPECT_EQ(town->BuildingCount(), 3 * 3 * (4 * 4 + 4));
  EXPECT_EQ(town->CarCount(), 8);
  EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
  EXPECT_EQ(log.Count(Log::Level::WARNING), 0);
}

TEST_F(SandboxTest, CarDrivesForwardTurnsRightAndTheCameraFollows) {
  engine.RunFrames(50, 0.02f);  // settle on the suspension
  Vector3 start = car->transform->Position();
  Input::SimulateKey(Input::Key::UP, true);
  engine.RunFrames(150, 0.02f);
  Vector3 p = car->transform->Position();
  EXPECT_GT(p.z - start.z, 5) << "forward is +Z";
  // Driving straight must hardly change x, otherwise the sideways movement checked below would not
  // prove that the steering key caused it.
  EXPECT_NEAR(p.x, start.x, 0.5f);
  Input::SimulateKey(Input::Key::RIGHT, true);
  engine.RunFrames(50, 0.02f);
  EXPECT_GT(car->transform->Position().x, p.x + 0.5f) << "right turns towards +X";
  GameObject* cam = GameObject::Find("Main Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_LT(math::Distance(cam->transform->Position(), car->transform->Position()), 16);
  // A positive dot product only says that the car is in front of the camera, not that it is
  // centred in the view.
  EXPECT_GT(glm::dot(cam->transform->Forward(), car->transform->Position() - cam->transform->Position()), 0)
      << "the camera looks at the car";
  EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
}

// The stand-in driver, for scenes without the vehicle package's car.
TEST(SandboxDriverTest, DrivesTurnsBrakesAndResets) {
  Engine engine;
  engine.AddModule<InputModule>();
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<SandboxDriver>();
  engine.Tick(0.02f);
  Input::SimulateKey(Input::Key::UP, true);
  engine.RunFrames(100, 0.02f);
  Vector3 p = car->transform->Position();
  EXPECT_GT(p.z, 5) << "forward is +Z";
  EXPECT_NEAR(p.x, 0, 1e-3f);
  Input::SimulateKey(Input::Key::RIGHT, true);
  engine.RunFrames(25, 0.02f);
  EXPECT_GT(car->transform->Position().x, p.x + 0.5f) << "right turns towards +X";

  // Releases UP and RIGHT, so that the car brakes without throttle or steering.
  Input::ResetAll();
  Input::SimulateKey(Input::Key::SPACE, true);
  engine.RunFrames(150, 0.02f);
  Vector3 stopped = car->transform->Position();
  // Ten further frames must move the car by less than 0.001, which shows that it stands rather
  // than merely slows down.
  engine.RunFrames(10, 0.02f);
  EXPECT_LT(math::Distance(car->transform->Position(), stopped), 1e-3f);
  Input::SimulateKey(Input::Key::R, true);
  // A single frame is enough for R to put the car back at the origin, where it was created.
  engine.RunFrames(1, 0.02f);
  EXPECT_LT(math::Distance(car->transform->Position(), Vector3(0)), 1e-3f);
}

}  // namespace
}  // namespace pv::test
