// The full chase camera on a parked car: the pose of every view mode, the mode cycle, the field of
// view against speed, occlusion, orbit, reverse and switching it off.
#include "CameraFixture.h"
#include "cameras/KVR_CameraV2.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/vehicle/KVR_CinematicCamera.h"
#include "platform/vehicle/KVR_Dashboard.h"
#include "platform/vehicle/KVR_FixedCamera.h"
#include "platform/vehicle/KVR_HoodCamera.h"
#include "platform/vehicle/KVR_WheelCamera.h"

namespace pv::test {
namespace {

using Mode = KVR_Camera::CameraMode;

// The parked car, a camera post and a cinematic rig in the scene, and the chase rig.
struct ChaseWorld : ParkedCarWorld {
  explicit ChaseWorld(bool drawn = true) : ParkedCarWorld(Vector3(3, 0, -2), 90, drawn) {
    fixed = GameObject::Create("FixedPost")->AddComponent<KVR_FixedCamera>();
    fixed->transform->SetPosition(Vector3(10, 3, 10));
    GameObject* cinema = GameObject::Create("Cinematic");
    cinema->transform->SetPosition(Vector3(-5, 1, 0));
    cinematic = cinema->AddComponent<KVR_CinematicCamera>();
    cinematic->pivot = GameObject::Create("CinematicPivot", cinema->transform);
    cinematic->pivot->transform->SetLocalPosition(Vector3(0, 4, 0));
    cinematic->targetFOV = 25;
    chase = MakeRig<KVR_CameraV2>();
  }
  // The chase view's place for a parked car: 6 m x 0.991 back along the heading, 2 m up.
  Vector3 ChasePlace(float yawFromHeading = 0) const {
    Quaternion heading = car->transform->Rotation() * math::Euler(0, yawFromHeading, 0);
    return car->transform->Position() - heading * math::FORWARD * 6.0f * 0.991f + Vector3(0, 2, 0);
  }

  KVR_FixedCamera* fixed = nullptr;
  KVR_CinematicCamera* cinematic = nullptr;
  KVR_CameraV2* chase = nullptr;
};

class ChaseCameraTest : public ::testing::Test, public ChaseWorld {};

TEST_F(ChaseCameraTest, EachModePlacesTheRigForAParkedCar) {
  // The car stands at (3, 0, -2) heading +X (yaw 90): its forward is +X, its right is -Z.
  struct Case {
    Mode mode;
    Vector3 position;  // world
    Vector3 euler;     // degrees
    float fov;         // the field of view it eases towards
  };
  const Case cases[] = {
      // 5.946 m behind, 2 m up, looking 7 degrees down along the heading.
      {Mode::TPS, {3 - 5.946f, 2, -2}, {7, 90, 0}, 50},
      // On the hood mount (0, 1.25, 0.4), turned as the car.
      {Mode::FPS, {3.4f, 1.25f, -2}, {0, 90, 0}, 60},
      // On the wheel mount (1.05, 0.45, 0.2).
      {Mode::WHEEL, {3.2f, 0.45f, -3.05f}, {0, 90, 0}, 60},
      // On the post at (10, 3, 10), which turns to the car: (-7, -3, -12) away.
      {Mode::FIXED, {10, 3, 10}, {12.19f, 210.26f, 0}, 60},
      // On the cinematic pivot, 4 m above the rig at (-5, 1, 0), at the rig's own field of view.
      {Mode::CINEMATIC, {-5, 5, 0}, {0, 0, 0}, 25},
      // Over the car, turned (45, 45, 0), the pivot 100 m back, the size at a standstill.
      {Mode::TOP, {3, 0, -2}, {45, 45, 0}, 10},
  };
  chase->SetTarget(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    chase->ChangeCamera(c.mode);
    Frames(5);
    EXPECT_EQ(chase->Mode(), c.mode);
    Vector3 p = rig->transform->Position();
    EXPECT_NEAR(p.x, c.position.x, 0.01f);
    EXPECT_NEAR(p.y, c.position.y, 0.01f);
    EXPECT_NEAR(p.z, c.position.z, 0.01f);
    EXPECT_LT(AngleBetween(rig->transform->Rotation(), math::Euler(c.euler)), 0.1f);
    EXPECT_FLOAT_EQ(chase->targetFieldOfView, c.fov);
  }
  EXPECT_EQ(pivot->transform->LocalPosition(), Vector3(0, 0, -100)) << "top view";
  EXPECT_TRUE(eye->orthographic == chase->useOrthoForTopCamera);
  chase->ChangeCamera(Mode::TPS);
  Frames(1);
  EXPECT_EQ(rig->transform->Parent(), nullptr) << "the chase view stands free";
  EXPECT_EQ(pivot->transform->LocalPosition(), Vector3(0));
  EXPECT_FALSE(fixed->canTrackNow);
}

TEST(ChaseCameraCycleTest, TheCycleVisitsTheAvailableModesAndEndsOnTheChaseView) {
  struct Case {
    const char* name;
    bool allModes;    // every use...CameraMode flag on (by default: hood and wheel only)
    bool withMounts;  // the car has its hood and wheel mounts
    std::vector<Mode> visits;
  };
  const Case cases[] = {
      {"defaults", false, true, {Mode::FPS, Mode::WHEEL, Mode::TPS, Mode::FPS}},
      {"defaults, no mounts", false, false, {Mode::TPS, Mode::TPS}},
      {"every mode",
       true,
       true,
       {Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS}},
      {"every mode, no mounts", true, false, {Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChaseWorld world;
    KVR_CameraV2& chase = *world.chase;
    if (c.allModes) chase.useFixedCameraMode = chase.useCinematicCameraMode = chase.useTopCameraMode = true;
    if (!c.withMounts) {
      GameObject::Destroy(world.controller->hoodCameraMount->gameObject);
      GameObject::Destroy(world.controller->wheelCameraMount->gameObject);
      world.controller->hoodCameraMount = world.controller->wheelCameraMount = nullptr;
      world.Frames(1);
    }
    chase.SetTarget(world.car);
    for (Mode expected : c.visits) {
      chase.ChangeCamera();
      EXPECT_EQ(chase.Mode(), expected);
    }
  }
}

TEST_F(ChaseCameraTest, AFarCountAndTheCameraKeyBothCycle) {
  chase->SetTarget(car);
  chase->cameraSwitchCount = 10;  // what the vehicle entry sets to force the chase view
  chase->ChangeCamera(Mode::WHEEL);
  chase->ChangeCamera();
  EXPECT_EQ(chase->Mode(), Mode::TPS);
  EXPECT_EQ(chase->cameraSwitchCount, 0);

  Frames(1);
  Input::SimulateKey(KeyBindings::Instance().Get(KeyBindings::Action::CAMERA)[0], true);
  Frames(1);
  EXPECT_EQ(chase->Mode(), Mode::FPS);
  Input::SimulateKey(KeyBindings::Instance().Get(KeyBindings::Action::CAMERA)[0], false);
  Frames(1);
  EXPECT_EQ(chase->Mode(), Mode::FPS) << "one press, one step";
  // The dashboard's camera button steps the cycle too.
  car->AddComponent<KVR_Dashboard>()->OnChangeCameraClicked();
  EXPECT_EQ(chase->Mode(), Mode::WHEEL);
}

TEST_F(ChaseCameraTest, FieldOfViewWidensWithSpeed) {
  struct Case {
    float kmh;
    float fov;
  };
  // 50 at a standstill, 70 from 150 km/h on.
  const Case cases[] = {{0, 50}, {75, 60}, {150, 70}, {240, 70}};
  chase->SetTarget(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    // The camera smooths the speed (and the field of view after it): let both settle.
    for (int i = 0; i < 150; ++i) {
      controller->speed = c.kmh;
      Frames(1);
    }
    EXPECT_NEAR(chase->targetFieldOfView, c.fov, 0.01f);
    EXPECT_NEAR(eye->fieldOfView, c.fov, 0.05f);
  }
}

TEST_F(ChaseCameraTest, AWallBetweenCarAndCameraPullsTheCameraInFrontOfIt) {
  // A wall across the line of sight, its face towards the car 2.5 m behind the car's origin.
  struct Case {
    const char* name;
    bool trigger;
    bool onIgnoredLayer;
    bool pulledIn;
  };
  const Case cases[] = {
      {"solid wall", false, false, true},
      {"trigger volume", true, false, false},
      {"wall on a layer the camera ignores", false, true, false},
  };
  const Vector3 carAt = car->transform->Position();
  const Vector3 heading = car->transform->Forward();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform->SetPositionAndRotation(carAt - heading * 2.75f + Vector3(0, 2, 0),
                                          car->transform->Rotation());
  auto* box = wall->AddComponent<BoxCollider>();
  box->size = Vector3(10, 6, 0.5f);
  chase->SetTarget(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->isTrigger = c.trigger;
    wall->layer = c.onIgnoredLayer ? Layers::IGNORE_RAYCAST : Layers::DEFAULT;
    chase->occlusionLayerMask = LayerMask(~(1u << Layers::IGNORE_RAYCAST));
    box->Refresh();
    Frames(3);
    Vector3 p = rig->transform->Position();
    if (c.pulledIn) {
      // The line from the car's origin to the chase place (5.946 back, 2 up) meets the face 2.5 m
      // back at a height of 2 x 2.5 / 5.946; the camera stops 0.2 m in front of it.
      Vector3 expected = carAt - heading * (2.5f - 0.2f) + Vector3(0, 2 * 2.5f / 5.946f, 0);
      EXPECT_NEAR(math::Distance(p, expected), 0, 0.02f);
    } else {
      EXPECT_NEAR(math::Distance(p, ChasePlace()), 0, 0.01f);
    }
  }
}

TEST_F(ChaseCameraTest, DraggingOrbitsTheChaseViewUntilTheCarDrivesOn) {
  chase->useOrbitInTPSCameraMode = true;
  chase->SetTarget(car);
  // 100 px to the right: 15 degrees round; 50 px down: 5 degrees of pitch.
  chase->OnDrag(Vector2(100, -50));
  EXPECT_FLOAT_EQ(chase->orbitX, 15);
  EXPECT_FLOAT_EQ(chase->orbitY, 5);
  Frames(5);  // within the first second the view snaps
  Quaternion orbit = car->transform->Rotation() * math::Euler(0, 15, 0) * math::Euler(5, 0, 0);
  Vector3 expected = car->transform->Position() - orbit * math::FORWARD * 6.0f * 0.991f + Vector3(0, 2, 0);
  EXPECT_NEAR(math::Distance(rig->transform->Position(), expected), 0, 0.01f);

  // A drag far down stops at the pitch limit.
  chase->OnDrag(Vector2(0, -2000));
  Frames(1);
  EXPECT_FLOAT_EQ(chase->orbitY, chase->maxOrbitY);

  // Parked, the orbit stays; driving above 10 km/h for 2 s brings the normal view back.
  Frames(150);
  EXPECT_FLOAT_EQ(chase->orbitX, 15);
  int frames = 0;
  for (; frames < 200 && chase->orbitX != 0; ++frames) {
    controller->speed = 30;
    Frames(1);
  }
  // The smoothed speed passes 10 km/h after a few frames; 2 s (100 frames) later the view is back.
  EXPECT_GE(frames, 100);
  EXPECT_LE(frames, 110);
  EXPECT_EQ(chase->orbitX, 0);
  EXPECT_EQ(chase->orbitY, 0);
}

TEST_F(ChaseCameraTest, ReverseTurnsTheViewRoundAndTheFirstSecondSnaps) {
  chase->useOrbitInTPSCameraMode = true;
  chase->SetTarget(car);
  Frames(2);
  // Holding the look-back key turns the view round too, for as long as it is held.
  Input::Key lookBack = KeyBindings::Instance().Get(KeyBindings::Action::LOOK_BACK)[0];
  Input::SimulateKey(lookBack, true);
  Frames(1);
  EXPECT_NEAR(math::Distance(rig->transform->Position(), ChasePlace(180)), 0, 0.01f) << "looking back";
  Input::SimulateKey(lookBack, false);
  Frames(1);
  EXPECT_NEAR(math::Distance(rig->transform->Position(), ChasePlace()), 0, 0.01f);
  chase->OnDrag(Vector2(100, 0));
  controller->direction = -1;
  Frames(2);
  EXPECT_EQ(chase->orbitX, 0) << "reversing clears the orbit";
  EXPECT_NEAR(math::Distance(rig->transform->Position(), ChasePlace(180)), 0, 0.01f)
      << "in front, facing back";

  // After the first second the view eases after the car instead of snapping.
  controller->direction = 1;
  Frames(60);
  Frames(1);
  float yawBefore = rig->transform->EulerAngles().y;
  car->transform->SetRotation(math::Euler(0, 0, 0));
  Frames(1);
  float turned = math::DeltaAngle(yawBefore, rig->transform->EulerAngles().y);
  EXPECT_LT(turned, 0);
  EXPECT_GT(turned, -45) << "eased, not snapped";
}

TEST_F(ChaseCameraTest, SwitchedOffItHidesTheCameraAndMutesTheListener) {
  chase->SetTarget(car);
  chase->ToggleCamera(false);
  Frames(1);
  EXPECT_FALSE(eye->gameObject->ActiveSelf());
  EXPECT_FALSE(ears->IsEnabled());
  chase->ToggleCamera(true);
  Frames(1);
  EXPECT_TRUE(eye->gameObject->ActiveSelf());
  EXPECT_TRUE(ears->IsActiveAndEnabled());
}

TEST_F(ChaseCameraTest, EnablingAnnouncesTheCamera) {
  GameObject* heard = nullptr;
  auto id = KVR_CameraV2::OnTLMCameraSpawned.AddListener([&](GameObject* o) { heard = o; });
  chase->SetEnabled(false);
  chase->SetEnabled(true);
  KVR_CameraV2::OnTLMCameraSpawned.RemoveListener(id);
  EXPECT_EQ(heard, rig);
}

// What the chase view shows: the rig's pose, the camera's offset and field of view.
struct View {
  Vector3 position;
  Quaternion rotation;
  Vector3 eyeOffset;
  float fov;
};

// A car that drives a curve, speeding up, and a wall that stands between the car and the view
// at the end. Drawn from the frame `drawnFrom` on; `undrawnRig`: where the rig stood until then.
View DriveACurve(int drawnFrom, Vector3* undrawnRig = nullptr) {
  constexpr int FRAMES = 90;
  auto carPosition = [](int frame) { return Vector3(3 + frame * 0.1f, 0, -2 + frame * 0.05f); };
  auto carRotation = [](int frame) { return math::Euler(0, 90 - frame * 0.7f, 0); };
  ChaseWorld world(drawnFrom == 0);
  GameObject* wall = GameObject::Create("Wall");
  const Quaternion last = carRotation(FRAMES - 1);
  wall->transform->SetPositionAndRotation(carPosition(FRAMES - 1) - last * math::FORWARD * 3.5f + math::UP,
                                          last);
  wall->AddComponent<BoxCollider>()->size = Vector3(4, 4, 0.3f);
  world.chase->SetTarget(world.car);
  for (int frame = 0; frame < FRAMES; ++frame) {
    if (frame == drawnFrom && frame > 0) {
      if (undrawnRig) *undrawnRig = world.rig->transform->Position();
      world.engine.AddModule<FrameViewer>();
    }
    world.controller->speed = frame * 0.8f;
    world.car->transform->SetPositionAndRotation(carPosition(frame), carRotation(frame));
    world.Frames(1);
  }
  EXPECT_LT(math::Distance(world.rig->transform->Position(), world.car->transform->Position()), 3.5f)
      << "the wall pulled the view in";
  return {world.rig->transform->Position(), world.rig->transform->Rotation(),
          world.eye->transform->LocalPosition(), world.eye->fieldOfView};
}

TEST(ChaseCameraUnseenTest, ARigNobodyDrawsStaysAndTheFirstDrawnFrameShowsTheSameView) {
  const View drawnThroughout = DriveACurve(0);
  Vector3 undrawnRig;
  const View drawnLate = DriveACurve(89, &undrawnRig);
  // Exactly the same picture, to the last bit.
  EXPECT_EQ(drawnLate.position, drawnThroughout.position);
  EXPECT_EQ(drawnLate.rotation, drawnThroughout.rotation);
  EXPECT_EQ(drawnLate.eyeOffset, drawnThroughout.eyeOffset);
  EXPECT_EQ(drawnLate.fov, drawnThroughout.fov);

  // Undrawn, the rig did not follow the car.
  EXPECT_GT(math::Distance(undrawnRig, drawnThroughout.position), 5);
}

// Makes a box in its first Update, after the frame's fixed steps.
struct MakesABox : Component {
  void Update() override {
    if (made) return;
    made = true;
    GameObject* object = GameObject::Create("Box");
    object->transform->SetPosition(Vector3(-20, 1, 0));
    box = object->AddComponent<BoxCollider>();
  }
  bool made = false;
  BoxCollider* box = nullptr;
};

TEST(ChaseCameraUnseenTest, ARigNobodyDrawsLeavesThePhysicsWorldAsADrawnOneDoes) {
  // The occlusion ray lets in the colliders made since the last query; a rig that skips its ray
  // still lets them in, so that the physics never depends on whether a picture is drawn.
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    ChaseWorld world(drawn);
    world.chase->SetTarget(world.car);
    world.Frames(2);
    auto* maker = GameObject::Create("Maker")->AddComponent<MakesABox>();
    world.Frames(1);
    ASSERT_TRUE(maker->box);
    EXPECT_NE(maker->box->CollisionObject(), nullptr) << "the box is in the world before the next step";
  }
}

}  // namespace
}  // namespace pv::test
