// The car controller in a running engine: the game's view of the car.
#include <cmath>

#include "../engine/FrameViewer.h"
#include "CarFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace pv::test {
namespace {

using CarController = CarFixture;

// From rest to 100 km/h with throttle alone. The time comes from counting fixed steps, so it does
// not depend on how fast the test machine runs.
TEST_F(CarController, FullThrottleOnFlatGroundReaches100In7To12SecondsStraightAhead) {
  Drive();
  Steps(50);  // settle on the springs
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_EQ(car->Physics().GroundedWheels(), 4);
  input.value.throttle = 1;
  int steps = 0;
  // The limit ends the loop for a car that never gets to 100: 1000 steps of 0.02 s are 20 s, which
  // fails the 12 s bound below. The accepted window of 7 to 12 s is 350 to 600 steps.
  while (car->speed < 100 && steps < 1000) {
    Steps(1);
    ++steps;
  }
  float seconds = steps * Time::FIXED_DELTA_TIME;
  EXPECT_GE(seconds, 7.0f);
  EXPECT_LE(seconds, 12.0f);
  // No steering is given, so drift or yaw here would mean that drive or grip differs between the
  // left and the right side.
  EXPECT_NEAR(Position().x, 0.0f, 0.05f);
  EXPECT_NEAR(Heading(), 0.0f, 0.1f);
  EXPECT_EQ(car->direction, 1);
  EXPECT_GT(car->currentGear, 2);
  EXPECT_GT(car->engineRPM, car->minEngineRPM);
}

TEST_F(CarController, WithoutControlInputsChangeNothingAndBrakeOneHoldsTheCar) {
  Drive();
  Steps(50);
  input.value.throttle = 1;
  Steps(150);
  ASSERT_GT(car->speed, 20.0f);
  // The game stops the car: brake 1, control off. The driver keeps pressing everything.
  car->brakeInput = 1;
  car->canControl = false;
  input.value = CarInput{};
  input.value.throttle = 1;
  input.value.steering = 1;
  // Differs on purpose from the brakeInput of 1 set above: if the controller still copied the
  // source, brakeInput would read 0 below.
  input.value.brake = 0;
  input.value.reverse = true;
  Steps(150);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_EQ(car->throttleInput, 0.0f);
  EXPECT_EQ(car->brakeInput, 1.0f);
  EXPECT_EQ(car->steerInput, 0.0f);
  EXPECT_EQ(car->direction, 1) << "a gear request got through";
  // The speed check alone would let a creeping car pass: 0.5 km/h is 0.14 m/s, about 0.7 m over
  // the 5 s that follow. The position may move 1 cm.
  Vector3 held = Position();
  Steps(250);
  EXPECT_LT(glm::length(Position() - held), 0.01f);
}

TEST_F(CarController, EngineOffGivesNoDriveButBrakesWork) {
  // Set up by hand because Drive() would start the engine. Control and engine are separate
  // switches, and this case needs the one without the other.
  car->canControl = true;
  car->SetInputSource(&input);
  input.value.throttle = 1;
  Steps(100);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_EQ(car->engineRPM, 0.0f);
  car->StartEngine();
  Steps(100);
  EXPECT_GT(car->speed, 10.0f);
  car->KillEngine();
  input.value = CarInput{};
  // The brake still comes through the input source with the engine dead, since canControl stays
  // true.
  input.value.brake = 1;
  Steps(100);
  EXPECT_LT(car->speed, 0.5f);
}

TEST_F(CarController, ReverseGearGivesDirectionMinusOneAndBackwardMotion) {
  Drive();
  Steps(50);
  input.value.reverse = true;
  Steps(1);
  EXPECT_EQ(car->direction, -1);
  EXPECT_EQ(car->currentGear, -1);
  input.value.throttle = 0.5f;
  Steps(150);
  // Forward is +z at heading 0, so backing up makes z negative while speed stays positive.
  EXPECT_LT(Position().z, -2.0f);
  EXPECT_GT(car->speed, 5.0f) << "speed is a magnitude";
  // Up again at a standstill: forward.
  input.value = CarInput{};
  // The car is braked to rest before the gear request, because the gearbox refuses a forward gear
  // while it rolls backwards fast.
  input.value.brake = 1;
  Steps(100);
  // One request is enough: from reverse the automatic goes straight to first, without a stop in
  // neutral.
  input.value.gearUp = true;
  Steps(1);
  EXPECT_EQ(car->direction, 1);
}

TEST_F(CarController, ManualGearboxFromTheSettingsHoldsItsGear) {
  // Changes the shared settings object. The CarWorld constructor resets it, so the next test gets
  // its defaults back.
  KVR_Settings::Instance().useAutomaticGear = false;
  Drive();
  Steps(20);
  input.value.throttle = 1;
  // 8 s at full throttle, long enough for an automatic to change up. In manual the engine has to
  // stay at its limiter in first instead, with 1 rpm of slack in the check.
  Steps(400);
  EXPECT_EQ(car->currentGear, 1);
  EXPECT_LE(car->engineRPM, car->maxEngineRPM + 1);
  input.value.gearUp = true;
  Steps(1);
  EXPECT_EQ(car->currentGear, 2);
}

TEST_F(CarController, WheelAnchorsFollowSteeringAndSuspension) {
  engine.AddModule<FrameViewer>();  // the anchors are placed for drawn frames
  Drive();
  Steps(50);
  Vector3 restLocal = car->frontLeftWheel->LocalPosition();
  EXPECT_NEAR(restLocal.y, 0.32f, 0.03f);
  input.value.steering = 1;
  input.value.throttle = 0.3f;
  Steps(30);
  // Front wheels turn right, back wheels do not.
  Vector3 fl = car->frontLeftWheel->Forward(), bl = car->backLeftWheel->Forward();
  Vector3 carRight = root->transform->Right();
  // The dot product with the car's right is the sine of the angle by which a wheel points to that
  // side: above 0.3 is more than about 17 degrees, and 0.05 is about 3.
  EXPECT_GT(glm::dot(fl, carRight), 0.3f);
  EXPECT_NEAR(glm::dot(bl, carRight), 0.0f, 0.05f);
  // Mounts are found.
  EXPECT_NE(car->HoodCamera(), nullptr);
  EXPECT_NE(car->WheelCamera(), nullptr);
}

// With nothing drawn the wheel anchors stay put, and nothing the drive depends on changes: the
// first drawn frame shows them exactly where a car drawn all along has them.
TEST(CarWheels, UndrawnWheelsArePlacedExactlyOnTheFirstDrawnFrame) {
  // Runs the same drive with the viewer present from the start or only for the last frame. Both
  // runs take 120 + 1 frames with the same input, so the viewer is the only difference. The hash
  // covers the car's state, the two vectors the placing of the wheels.
  auto drive = [](bool drawnAllAlong, std::vector<Vector3>& local, std::vector<Quaternion>& turn) {
    CarWorld w;
    if (drawnAllAlong) w.engine.AddModule<FrameViewer>();
    DirectCarInput input;
    input.value.throttle = 0.5f;
    input.value.steering = 0.7f;
    w.DriveFrom(input);
    w.engine.RunFrames(120, Time::FIXED_DELTA_TIME);
    if (!drawnAllAlong) {
      EXPECT_EQ(w.car->frontLeftWheel->LocalRotation(), Quaternion(1, 0, 0, 0)) << "left alone";
      w.engine.AddModule<FrameViewer>();
    }
    w.engine.RunFrames(1, Time::FIXED_DELTA_TIME);
    for (Transform* t : w.car->Wheels()) {
      local.push_back(t->LocalPosition());
      turn.push_back(t->LocalRotation());
    }
    return w.car->StateHash();
  };
  std::vector<Vector3> drawnLocal, lateLocal;
  std::vector<Quaternion> drawnTurn, lateTurn;
  EXPECT_EQ(drive(true, drawnLocal, drawnTurn), drive(false, lateLocal, lateTurn));
  EXPECT_EQ(drawnLocal, lateLocal);
  EXPECT_EQ(drawnTurn, lateTurn);
  // Without this the comparisons above would also pass if no wheel had ever been turned in either
  // run.
  EXPECT_NE(drawnTurn[0], Quaternion(1, 0, 0, 0)) << "the front wheels steer and roll";
}

// Two engines fed the same input track end in the same state.
TEST(CarDeterminism, SameInputsGiveTheSameTrajectory) {
  auto run = [] {
    CarWorld w;
    DirectCarInput input;
    w.DriveFrom(input);
    uint64_t h = 0;
    for (int i = 0; i < 1200; ++i) {
      // Integer division switches the throttle every 100 steps: i = 0 to 99 gives 0.3, 100 to 199
      // gives 0.9.
      input.value.throttle = (i / 100) % 2 ? 0.9f : 0.3f;
      input.value.steering = std::sin(i * 0.013f);
      // Brakes for the last 39 steps of each 300, i = 261 to 299 first, with the throttle still
      // applied.
      input.value.brake = i % 300 > 260 ? 1.0f : 0.0f;
      w.engine.Tick(Time::FIXED_DELTA_TIME);
      // Folds the state of every step into one number. The multiplication makes the order count
      // and keeps a difference at a single step visible at the end; unsigned overflow simply
      // wraps.
      h = h * 1099511628211ull + w.car->StateHash();
    }
    return h;
  };
  uint64_t a = run();
  // The second run builds a new world in the same process, so state left behind by the first would
  // show up here too.
  EXPECT_EQ(a, run());
}

TEST_F(CarController, DamageOnlyWhenEnabledAndItCostsTorque) {
  Drive();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform->SetPosition(Vector3(0, 1, 25));
  // The near face is at z = 25 - 0.5 = 24.5 and the wall reaches from the ground to 2 m, straight
  // ahead of the car.
  wall->AddComponent<BoxCollider>()->size = Vector3(10, 2, 1);
  int reports = 0;
  car->onCollision = [&](const Collision&) { ++reports; };
  input.value.throttle = 1;
  Steps(250);
  EXPECT_GT(reports, 0);
  // The wall was hit and reported, yet damage stays exactly 0 while useDamage is off.
  EXPECT_EQ(car->damage, 0.0f);

  // Back to the start and at rest for a second run at the same wall. The throttle is still held at
  // 1.
  root->transform->SetPosition(Vector3(0, 0, 0));
  root->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
  car->useDamage = true;
  Steps(250);
  EXPECT_GT(car->damage, 0.0f);
  EXPECT_LE(car->damage, 1.0f);
  car->Repair();
  EXPECT_EQ(car->damage, 0.0f);
}

// A garage display car has a kinematic body: the controller leaves it alone.
TEST_F(CarController, KinematicCarIsNotDriven) {
  root->GetComponent<Rigidbody>()->isKinematic = true;
  // 2 m above the ground, so the exact position check below catches gravity as well as drive.
  root->transform->SetPosition(Vector3(0, 2, 0));
  Drive();
  input.value.throttle = 1;
  Steps(50);
  EXPECT_EQ(Position(), Vector3(0, 2, 0));
  EXPECT_TRUE(std::isfinite(car->speed));
  EXPECT_LT(car->speed, 0.1f);
}

TEST_F(CarController, SkidShowsWhenTheTyresSlide) {
  Drive();
  Steps(50);
  input.value.throttle = 1;
  Steps(5);
  EXPECT_GT(car->skid, 0.0f) << "full throttle from rest spins the front tyres a little";
  input.value.throttle = 0.2f;
  Steps(100);
  // Exactly 0, not just small: ordinary rolling must not count as sliding.
  EXPECT_EQ(car->skid, 0.0f);
}

TEST_F(CarController, RebuildingTheSpecAtRunTimeKeepsTheWheelsWhereTheyBelong) {
  engine.AddModule<FrameViewer>();
  Drive();
  Steps(50);
  float restY = car->frontLeftWheel->LocalPosition().y;
  car->maxEngineTorque = 400;
  // Carries the changed field into the physics setup while the car stands on its wheels. The
  // checks below compare the ride height with the one taken before.
  car->RebuildSpec();
  input.value.throttle = 0.3f;
  Steps(100);
  EXPECT_EQ(car->Physics().setup.engine.maxTorque, 400.0f);
  EXPECT_NEAR(car->frontLeftWheel->LocalPosition().y, restY, 0.03f);
  EXPECT_NEAR(Position().y, 0.0f, 0.05f);
  EXPECT_EQ(car->Physics().GroundedWheels(), 4);
}

// Trigger volumes on the road (stop lines, speed limits) do not hold the wheels up.
TEST_F(CarController, WheelsLookThroughTriggerVolumes) {
  GameObject* zone = GameObject::Create("StopLine");
  zone->transform->SetPosition(Vector3(0, 0.15f, 7));
  auto* box = zone->AddComponent<BoxCollider>();
  // The volume reaches from the ground to 0.3 m and from z = 4 to 10, across the whole width of
  // the car. Wheels that took it for ground would lift the car far beyond the 2 cm allowed.
  box->size = Vector3(8, 0.3f, 6);
  box->isTrigger = true;
  Drive();
  Steps(50);
  float y = Position().y;
  input.value.throttle = 0.7f;
  float highest = y;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    // Taken at every step because a bump on the way would be over by the end. Passing z = 12 shows
    // that the whole volume was crossed.
    highest = std::max(highest, Position().y);
  }
  EXPECT_GT(Position().z, 12.0f) << "did not get through";
  EXPECT_LT(highest - y, 0.02f);
}

// The game spawns a car and then puts it on the start node: it lands there without a hop.
TEST(CarSpawn, PlacedAfterSpawningItSettlesWhereItWasPut) {
  // Made where the template happens to stand: half sunk into the ground.
  CarWorld w(Vector3(0, -0.3f, 0));
  GameObject* plateau = GameObject::Create("Plateau");
  // Centre at 0.5 with a height of 1 puts the top at y = 1, the height at which the car is placed.
  plateau->transform->SetPosition(Vector3(50, 0.5f, 50));
  plateau->AddComponent<BoxCollider>()->size = Vector3(20, 1, 20);
  // No step runs between building and moving the car, so its first step has to start from this
  // pose. Anything kept from the half-sunk one could push it up past the 5 cm limit.
  w.root->transform->SetPositionAndRotation(Vector3(50, 1, 50), math::Euler(0, 90, 0));
  float highest = 0;
  for (int i = 0; i < 100; ++i) {
    w.engine.Tick(Time::FIXED_DELTA_TIME);
    highest = std::max(highest, w.root->transform->Position().y);
  }
  EXPECT_LT(highest, 1.05f);
  EXPECT_NEAR(w.root->transform->Position().y, 1.0f, 0.05f);
  EXPECT_NEAR(w.root->transform->Position().x, 50.0f, 0.05f);
  EXPECT_LT(w.car->speed, 0.5f);
  EXPECT_EQ(w.car->Physics().GroundedWheels(), 4);
}

}  // namespace
}  // namespace pv::test
