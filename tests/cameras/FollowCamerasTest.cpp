// The on-foot follow camera, the garage's orbit camera and the smooth car follow.
#include <gtest/gtest.h>

#include "cameras/CameraOrbit.h"
#include "cameras/CarSmoothFollow.h"
#include "cameras/InputTouchpad.h"
#include "cameras/SmoothCamera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"

namespace pv {
namespace {

struct World {
  World() { engine.AddModule<InputModule>(); }
  void Frames(int n) { engine.RunFrames(n, Time::FIXED_DELTA_TIME); }
  Engine engine;
};

TEST(SmoothCameraTest, WaitsForATargetThenTrailsItOnALeash) {
  World w;
  InputTouchpad::Reset();
  GameObject* walker = GameObject::Create("Walker");
  walker->transform->SetPosition(Vector3(0, 0, 10));
  auto* cam = GameObject::Create("FollowCamera")->AddComponent<SmoothCamera>();
  cam->offset = Vector3(0, 3, -4);  // length 5: the camera stands 7 m off
  w.Frames(3);
  EXPECT_EQ(cam->transform->Position(), Vector3(0));
  EXPECT_FALSE(cam->IsInitialized());

  cam->target = walker;
  w.Frames(1);
  EXPECT_TRUE(cam->IsInitialized());
  EXPECT_FLOAT_EQ(cam->distance, 7);
  EXPECT_NEAR(math::Distance(cam->transform->Position(), Vector3(0, 0, 3)), 0, 1e-4f)
      << "back along its view";

  // The walker steps aside: the camera turns to it from where it stood and keeps 7 m.
  walker->transform->SetPosition(Vector3(5, 0, 10));
  w.Frames(1);
  Vector3 toWalker = walker->transform->Position() - cam->transform->Position();
  EXPECT_NEAR(math::Magnitude(toWalker), 7, 1e-3f);
  EXPECT_NEAR(math::Distance(cam->transform->Forward(), math::Normalized(toWalker)), 0, 1e-3f);
  EXPECT_NEAR(cam->transform->Position().x, 5 - 5 / std::sqrt(74.0f) * 7, 1e-3f);

  // A finger moves 100 px right on the touch pad: 5 degrees round, still 7 m off, no roll.
  auto* pad = GameObject::Create("Touchpad")->AddComponent<InputTouchpad>();
  pad->OnPointerDown(Vector2(200, 100));
  pad->OnDrag(Vector2(300, 100));
  float yaw = cam->transform->EulerAngles().y;
  w.Frames(1);
  EXPECT_FLOAT_EQ(InputTouchpad::HorizontalDelta, 100);
  EXPECT_NEAR(math::DeltaAngle(yaw, cam->transform->EulerAngles().y), 5, 1e-3f);
  EXPECT_NEAR(math::Distance(cam->transform->Position(), walker->transform->Position()), 7, 1e-3f);
  EXPECT_NEAR(cam->transform->EulerAngles().z, 0, 1e-3f);
  // Held still the pad reports no movement; lifted, the camera follows by the leash again.
  w.Frames(1);
  EXPECT_EQ(InputTouchpad::HorizontalDelta, 0);
  EXPECT_TRUE(InputTouchpad::IsPressedDown);
  pad->OnPointerUp();
  EXPECT_FALSE(InputTouchpad::IsPressedDown);
}

TEST(SmoothCameraTest, AWallBetweenTheWalkerAndTheCameraPullsItInFrontOfTheWall) {
  World w;
  w.engine.AddModule<PhysicsWorld>();
  InputTouchpad::Reset();
  GameObject* walker = GameObject::Create("Walker");
  walker->transform->SetPosition(Vector3(0, 0, 10));
  walker->AddComponent<CapsuleCollider>()->center = Vector3(0, 1, 0);  // its own never hides it
  auto* cam = GameObject::Create("FollowCamera")->AddComponent<SmoothCamera>();
  cam->offset = Vector3(0, 3, -4);  // 7 m back along +z: at z 3 when the view is clear
  cam->target = walker;
  GameObject* wall = GameObject::Create("Wall");
  wall->transform->SetPosition(Vector3(0, 2, 6));
  wall->AddComponent<BoxCollider>()->size = Vector3(10, 4, 0.5f);
  w.Frames(1);
  // Just in front of the wall's face at z 6.25, on the walker's side.
  EXPECT_GT(cam->transform->Position().z, 6.25f);
  EXPECT_LT(cam->transform->Position().z, 6.25f + 0.3f);
  // With the wall gone, or occlusion off, it stands back at its distance.
  wall->SetActive(false);
  w.Frames(1);
  EXPECT_NEAR(math::Distance(cam->transform->Position(), walker->transform->Position()), 7, 1e-3f);
  wall->SetActive(true);
  cam->useOcclusion = false;
  w.Frames(1);
  EXPECT_NEAR(math::Distance(cam->transform->Position(), walker->transform->Position()), 7, 1e-3f);
}

TEST(SmoothCameraTest, NeitherALongDragNorWalkingTowardsItTurnsTheViewOver) {
  World w;
  InputTouchpad::Reset();
  GameObject* walker = GameObject::Create("Walker");
  walker->transform->SetPosition(Vector3(0, 0, 10));
  auto* cam = GameObject::Create("FollowCamera")->AddComponent<SmoothCamera>();
  cam->offset = Vector3(0, 3, -4);
  cam->transform->SetEulerAngles(Vector3(20, 0, 0));
  cam->target = walker;
  w.Frames(1);
  auto pitch = [&] {
    float x = cam->transform->EulerAngles().x;
    return x > 180 ? x - 360 : x;
  };
  // The walker comes straight at the camera and passes under it: the camera stays 70 down at most
  // and backs away in front of it.
  for (int i = 0; i < 150; ++i) {
    walker->transform->SetPosition(walker->transform->Position() - Vector3(0, 0, 0.06f));
    w.Frames(1);
    EXPECT_LE(pitch(), SmoothCamera::MAX_PITCH + 1e-3f) << i;
  }
  EXPECT_LT(cam->transform->Position().z, walker->transform->Position().z) << "still in front of it";
  // Drags far down and far up stop at the limits, the view upright.
  auto* pad = GameObject::Create("Touchpad")->AddComponent<InputTouchpad>();
  struct Case {
    float dy;  // pixels
    float pitch;
  } cases[] = {{-4000, SmoothCamera::MAX_PITCH}, {4000, SmoothCamera::MIN_PITCH}};
  for (const Case& c : cases) {
    pad->OnPointerDown(Vector2(400, 300));
    pad->OnDrag(Vector2(400, 300 + c.dy));
    w.Frames(1);
    pad->OnPointerUp();
    EXPECT_NEAR(pitch(), c.pitch, 1e-2f);
    EXPECT_NEAR(cam->transform->EulerAngles().z, 0, 1e-3f);
  }
}

TEST(CameraOrbitTest, OneFingerOverThePictureSwingsTheOrbit) {
  struct Case {
    const char* name;
    int fingers;
    bool overInterface;
    Vector2 drag;  // pixels
    float x, y;    // degrees afterwards
  };
  const Case cases[] = {
      {"right", 1, false, {10, 0}, 24, 0},        // 10 x 120 x 0.02
      {"down", 1, false, {0, -10}, 0, 24},        // pitch up from above
      {"far down", 1, false, {0, -100}, 0, 80},   // held at the pitch limit
      {"far right", 1, false, {150, 0}, 360, 0},  // the yaw is not wrapped
      {"over the interface", 1, true, {10, 0}, 0, 0},
      {"two fingers", 2, false, {10, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.engine.AddModule<EventSystem>();
    if (c.overInterface) {
      // A button over the whole 1280x720 screen.
      GameObject* canvas = GameObject::Create("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject* panel = GameObject::Create("Panel", canvas->transform);
      auto* rect = panel->AddComponent<RectTransform>();
      rect->anchorMin = Vector2(0), rect->anchorMax = Vector2(1);
      panel->AddComponent<Image>();
      panel->AddComponent<Button>();
      UITree::SetScreenSize({1280, 720});
    }
    GameObject* car = GameObject::Create("ShownCar");
    auto* orbit = GameObject::Create("GarageCamera")->AddComponent<CameraOrbit>();
    orbit->transform->SetPosition(Vector3(0, 0, -5));
    orbit->target = car;
    orbit->idleOrbitEnabled = false;
    w.Frames(1);
    for (int f = 0; f < c.fingers; ++f) Input::SimulateTouch(f, Vector2(100, 100), Input::TouchPhase::BEGAN);
    w.Frames(1);
    for (int f = 0; f < c.fingers; ++f)
      Input::SimulateTouch(f, Vector2(100, 100) + c.drag, Input::TouchPhase::MOVED);
    w.Frames(1);
    EXPECT_FLOAT_EQ(orbit->X(), c.x);
    EXPECT_FLOAT_EQ(orbit->Y(), c.y);
  }
}

TEST(CameraOrbitTest, IdlesRoundTheCarAndNeedsATarget) {
  World w;
  GameObject* car = GameObject::Create("ShownCar");
  auto* orbit = GameObject::Create("GarageCamera")->AddComponent<CameraOrbit>();
  orbit->transform->SetPosition(Vector3(0, 0, -5));
  orbit->target = car;
  EXPECT_EQ(CameraOrbit::Instance, orbit);
  w.Frames(50);  // one second
  EXPECT_NEAR(orbit->X(), -2, 1e-3f) << "2 degrees a second: a full circle in 180 s";
  EXPECT_NEAR(math::Distance(orbit->transform->Position(), Vector3(0)), 5, 0.05f);

  LogCapture log;
  auto* lost = GameObject::Create("Lost")->AddComponent<CameraOrbit>();
  w.Frames(2);
  EXPECT_TRUE(log.Contains(Log::Level::ERROR, "Camera target not defined"));
  EXPECT_EQ(lost->transform->Position(), Vector3(0));
  GameObject::Destroy(lost->gameObject);
  GameObject::Destroy(orbit->gameObject);
  w.Frames(1);
  EXPECT_EQ(CameraOrbit::Instance, nullptr);
}

TEST(CarSmoothFollowTest, SettlesBehindAndAboveTheCar) {
  World w;
  GameObject* car = GameObject::Create("Car");
  car->transform->SetPositionAndRotation(Vector3(4, 1, 2), math::Euler(0, 90, 0));
  auto* follow = GameObject::Create("Follow")->AddComponent<CarSmoothFollow>();
  follow->target = car;
  follow->lookAtHeight = 1;
  w.Frames(300);
  // 20 m back along the car's heading (+X), 5 m above it, looking at its roof line.
  EXPECT_NEAR(math::Distance(follow->transform->Position(), Vector3(4 - 20, 6, 2)), 0, 0.01f);
  Vector3 look = math::Normalized(Vector3(4, 2, 2) - follow->transform->Position());
  EXPECT_NEAR(math::Distance(follow->transform->Forward(), look), 0, 1e-3f);
}

}  // namespace
}  // namespace pv
