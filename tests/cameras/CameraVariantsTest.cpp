// The earlier chase camera and the plain follow camera on a parked car.
#include "CameraFixture.h"
#include "cameras/KVR_CameraV1.h"
#include "cameras/KVR_CameraV3.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/Collision.h"

namespace pv::test {
namespace {

// Inherits the world instead of holding it, so the tests can name `car`, `rig`, `pivot` and
// `Frames` directly. Its frames are drawn, which is the default.
class CameraV1Test : public ::testing::Test, public ParkedCarWorld {
 protected:
  // Base classes are built before members, so the engine and the car already exist when MakeRig
  // runs here.
  KVR_CameraV1* chase = MakeRig<KVR_CameraV1>();
};

TEST_F(CameraV1Test, RidesBehindTheCarAtItsHeightLookingAtItsRoof) {
  chase->SetTarget(car);
  Frames(10);
  // Car at (3, 0, -2) heading +X, its camera configuration 6 m back and 2 m up (over the rig's
  // own 1.5): the rig at (-3, 2, -2) looks at (3, 1, -2).
  Vector3 p = rig->transform->Position();
  EXPECT_NEAR(math::Distance(p, Vector3(-3, 2, -2)), 0, 0.01f);
  // The rig stands 1 m above the point it looks at and 6 m behind it: atan(1 / 6) is about 9.5
  // degrees, and a positive pitch looks down.
  float pitch = std::atan(1.0f / 6) * math::RAD2DEG;
  EXPECT_LT(AngleBetween(rig->transform->Rotation(), math::Euler(pitch, 90, 0)), 0.1f);
  // 50 at a standstill, plus 5 from the resting shake term.
  EXPECT_NEAR(chase->targetFieldOfView, 55, 0.01f);
}

TEST_F(CameraV1Test, AHardKnockShakesThePivotAndItSettles) {
  chase->SetTarget(car);
  Frames(2);
  Collision soft, hard;
  soft.contacts.push_back({});
  soft.contacts[0].normal = Vector3(0, 0, 1);
  // Copied after the contact is filled in, so the two knocks differ only in speed. Both run along
  // the contact's normal, and the hard one should push the pivot by up to 1.5.
  hard = soft;
  soft.relativeVelocity = Vector3(0, 0, 4);  // below the 5 m/s that counts
  hard.relativeVelocity = Vector3(0, 0, 9);
  chase->OnCarCollision(soft);
  Frames(1);
  EXPECT_LT(math::Magnitude(pivot->transform->LocalPosition()), 1e-4f);
  chase->OnCarCollision(hard);
  Frames(1);
  EXPECT_GT(math::Magnitude(pivot->transform->LocalPosition()), 1.0f);  // 9 / 30 x 5, eased a little
  // 100 fixed steps are 2 s, time enough for the shake to die away.
  Frames(100);
  EXPECT_LT(math::Magnitude(pivot->transform->LocalPosition()), 0.01f);
}

// No target is set and no frame runs: the switch has to take effect, and the listener has to hear
// of it, within the call itself.
TEST_F(CameraV1Test, SwitchingOffDeactivatesTheRigAndTellsTheListener) {
  std::vector<bool> told;
  chase->onCameraToggled = [&](bool on) { told.push_back(on); };
  chase->ToggleCamera(false);
  EXPECT_FALSE(rig->ActiveSelf());
  chase->ToggleCamera(true);
  EXPECT_TRUE(rig->ActiveSelf());
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(CameraV1Test, TheSlowMotionKeySlowsTheGameWhileHeld) {
  chase->SetTarget(car);
  // Takes the first key bound to the action, so the test holds if the binding changes. Each change
  // of the key is followed by a frame in which the camera can read it.
  Input::Key key = KeyBindings::Instance().Get(KeyBindings::Action::SLOW_MOTION)[0];
  Input::SimulateKey(key, true);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), KVR_CameraV1::SLOW_MOTION_SCALE);
  Input::SimulateKey(key, false);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST(CameraV1UnseenTest, ARigNobodyDrawsRestsAndLandsWhereADrawnOneIsWhenSwitchedOff) {
  // Indexed by `drawn`: element 1 is the run that was drawn, element 0 the one that was not.
  Vector3 position[2], pivotAt[2], rested;
  Quaternion rotation[2];
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    // Lives for one pass of the loop, so the first engine is gone before the second is built.
    ParkedCarWorld world(Vector3(3, 0, -2), 90, drawn);
    auto* chase = world.MakeRig<KVR_CameraV1>();
    chase->SetTarget(world.car);
    world.Frames(2);
    // Half a metre and one degree a frame: the car ends at x = 18 with a yaw of 120.
    for (int i = 1; i <= 30; ++i) {
      world.car->transform->SetPositionAndRotation(Vector3(3 + i * 0.5f, 0, -2),
                                                   math::Euler(0, 90.0f + i, 0));
      world.Frames(1);
      // The knock comes ten frames before the end, so the shake of the pivot is part of what the
      // undrawn rig has to reproduce.
      if (i == 20) {
        Collision knock;
        knock.contacts.push_back({});
        knock.contacts[0].normal = Vector3(0, 0, 1);
        knock.relativeVelocity = Vector3(0, 0, 9);
        chase->OnCarCollision(knock);
      }
    }
    // Must be read before ToggleCamera, which moves an undrawn rig to where it would have been.
    if (!drawn) rested = world.rig->transform->Position();
    chase->ToggleCamera(false);
    position[drawn] = world.rig->transform->Position();
    rotation[drawn] = world.rig->transform->Rotation();
    pivotAt[drawn] = world.pivot->transform->LocalPosition();
  }
  // The car has gone 15 m, so a rig that rested is left far more than 5 m behind.
  EXPECT_GT(math::Distance(rested, position[true]), 5) << "undrawn, the rig did not follow the car";
  // Compared without a tolerance: catching up has to end on the very same floats as following
  // frame by frame.
  EXPECT_EQ(position[false], position[true]);
  EXPECT_EQ(rotation[false], rotation[true]);
  EXPECT_EQ(pivotAt[false], pivotAt[true]);
}

TEST(CameraV3Test, HangsOverTheCarTurnedWithIt) {
  ParkedCarWorld world;
  auto* follow = world.MakeRig<KVR_CameraV3>();
  follow->SetTarget(world.car);
  // The camera follows the child named Body, not the object it was given.
  EXPECT_EQ(follow->target, world.car->transform->Find("Body"));
  // 300 frames are 6 s, for the camera to ease into its place 5 m above the car.
  world.Frames(300);
  Transform* t = world.rig->transform;
  EXPECT_NEAR(math::Distance(t->Position(), Vector3(3, 5, -2)), 0, 0.01f);
  // Looking down, the top of the picture along the car's yaw + 90 (the car heads +X: 180, -Z).
  EXPECT_NEAR(math::Distance(t->Forward(), Vector3(0, -1, 0)), 0, 0.01f);
  // Looking straight down leaves the turn about the vertical open, so the up direction is checked
  // as well.
  EXPECT_NEAR(math::Distance(t->Up(), Vector3(0, 0, -1)), 0, 0.02f);
  EXPECT_EQ(follow->Mode(), KVR_Camera::CameraMode::TPS);
}

}  // namespace
}  // namespace pv::test
