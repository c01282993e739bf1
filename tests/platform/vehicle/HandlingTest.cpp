// Handling goals of the default car on flat ground, in a headless engine at the fixed step.
#include <cmath>

#include "CarFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/SeekInput.h"

namespace pv::test {
namespace {

class Handling : public CarFixture {
 protected:
  void SetUp() override {
    CarFixture::SetUp();
    Drive();
    Steps(50);  // settle on the springs
  }
  float ForwardKmh() const { return car->Physics().ForwardSpeedKmh(); }
  // Holds the speed near `kmh` with the pedals, as a driver would.
  void Cruise(float kmh) {
    float err = kmh - ForwardKmh();
    input.value.throttle = std::clamp(err * 0.3f, 0.0f, 1.0f);
    input.value.brake = std::clamp(-err * 0.1f, 0.0f, 1.0f);
  }
  void ReachSpeed(float kmh) {
    for (int i = 0; i < 3000 && ForwardKmh() < kmh; ++i) {
      Cruise(kmh + 5);
      Steps(1);
    }
    for (int i = 0; i < 100; ++i) {
      Cruise(kmh);
      Steps(1);
    }
  }
  Vector3 Velocity() const { return root->GetComponent<Rigidbody>()->Velocity(); }
  Vector3 AngularVelocity() const { return root->GetComponent<Rigidbody>()->AngularVelocity(); }
};

TEST_F(Handling, NinetyDegreeTurnAt20KmhFitsATownRoad) {
  ReachSpeed(20);
  Vector3 start = Position();
  float startHeading = Heading();
  for (int i = 0; i < 500 && Heading() - startHeading < 90; ++i) {
    Cruise(20);
    input.value.steering = 1;
    Steps(1);
  }
  ASSERT_GE(Heading() - startHeading, 90.0f) << "did not turn through 90 degrees";
  Vector3 d = Position() - start;
  // Turned right inside a two-lane town road: under 9 m ahead and to the side.
  EXPECT_LT(d.z, 9.0f);
  EXPECT_LT(d.x, 9.0f);
  EXPECT_GT(d.x, 0.0f);
  EXPECT_GT(car->speed, 12.0f) << "scrubbed off too much speed";
}

TEST_F(Handling, FullBrakeFrom50StopsWithin15MetresInLane) {
  ReachSpeed(50);
  ASSERT_NEAR(car->speed, 50.0f, 2.0f);
  Vector3 start = Position();
  input.value = CarInput{};
  input.value.brake = 1;
  for (int i = 0; i < 300 && car->speed > 0.1f; ++i) Steps(1);
  EXPECT_LT(glm::length(Position() - start), 15.0f);
  EXPECT_LT(std::fabs(Position().x - start.x), 0.3f) << "pulled to one side";
}

// Left alone, braked or not, the car comes to rest within 2 s and stays there.
TEST_F(Handling, SettlesBelowHalfAKmhWithin2SecondsAndNeverCreeps) {
  struct Case {
    const char* name;
    float fromKmh;
    float brake;
  } cases[] = {{"standing", 0, 0},
               {"rolling at 5 without throttle", 5, 0},
               {"rolling at 10 without throttle", 10, 0},
               {"braked from 30", 30, 1},
               {"rolling at 10 with light brake", 10, 0.3f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.fromKmh > 0) ReachSpeed(k.fromKmh);
    input.value = CarInput{};
    input.value.brake = k.brake;
    Steps(100);
    EXPECT_LT(car->speed, 0.5f);
    Vector3 rest = Position();
    input.value.brake = 0;
    for (int i = 0; i < 500; ++i) {
      Steps(1);
      ASSERT_LT(car->speed, 0.5f) << "creeps at step " << i;
    }
    Vector3 moved = Position() - rest;
    moved.y = 0;
    EXPECT_LT(glm::length(moved), 0.02f);
  }
}

TEST_F(Handling, AutomaticShiftsUpWithRpmAndDownWhenSlowing) {
  input.value.throttle = 1;
  int highest = 1;
  for (int i = 0; i < 900; ++i) {
    Steps(1);
    highest = std::max(highest, car->currentGear);
    ASSERT_LE(car->engineRPM, car->maxEngineRPM + 1);
  }
  EXPECT_GE(highest, 3);
  input.value = CarInput{};
  input.value.brake = 0.5f;
  for (int i = 0; i < 1000 && car->speed > 8; ++i) Steps(1);
  EXPECT_EQ(car->currentGear, 1);
}

// A quick lane change at 50 km/h: the car follows, then runs straight again without weaving.
TEST_F(Handling, LaneChangeAt50SettlesWithoutWeaving) {
  ReachSpeed(50);
  for (int i = 0; i < 100; ++i) {
    Cruise(50);
    input.value.steering = i < 25 ? 0.5f : (i < 50 ? -0.5f : 0.0f);
    Steps(1);
  }
  EXPECT_GT(Position().x, 1.0f) << "did not change lane";
  EXPECT_LT(std::fabs(AngularVelocity().y), 0.05f);
  EXPECT_LT(std::fabs(glm::dot(Velocity(), root->transform->Right())), 0.2f);
}

// Full lock at 100 km/h understeers instead of spinning, and lets go cleanly.
TEST_F(Handling, FullLockAtSpeedDoesNotSpin) {
  ReachSpeed(100);
  float start = Heading();
  for (int i = 0; i < 100; ++i) {
    Cruise(100);
    input.value.steering = 1;
    Steps(1);
    ASSERT_LT(std::fabs(AngularVelocity().y), 1.2f) << "spinning at step " << i;
  }
  EXPECT_GT(Heading() - start, 20.0f);
  input.value = CarInput{};
  Steps(100);
  EXPECT_LT(std::fabs(AngularVelocity().y), 0.05f);
  EXPECT_GT(root->transform->Up().y, 0.95f) << "rolled over";
}

TEST_F(Handling, HandbrakeTurnDoesNotSlideForever) {
  ReachSpeed(40);
  input.value = CarInput{};
  input.value.steering = 1;
  input.value.handbrake = 1;
  Steps(50);
  input.value = CarInput{};
  Steps(150);
  // After the pull the car rolls along its nose again, not sideways.
  EXPECT_LT(std::fabs(glm::dot(Velocity(), root->transform->Right())), 0.5f);
  EXPECT_LT(std::fabs(AngularVelocity().y), 0.3f);
  EXPECT_GT(root->transform->Up().y, 0.95f) << "rolled over";
}

// A 12 cm kerb at 30 km/h: a bump, not a launch, and the car keeps its line.
TEST_F(Handling, KerbAt30IsABumpNotALaunch) {
  GameObject* kerb = GameObject::Create("Kerb");
  kerb->transform->SetPosition(Vector3(0, 0.06f, 25));
  kerb->AddComponent<BoxCollider>()->size = Vector3(10, 0.12f, 3);
  float highest = 0;
  for (int i = 0; i < 300; ++i) {
    Cruise(30);
    Steps(1);
    highest = std::max(highest, Position().y);
  }
  ASSERT_GT(Position().z, 35.0f) << "did not get over it";
  EXPECT_LT(highest, 0.3f);
  EXPECT_LT(std::fabs(Position().x), 0.05f);
  EXPECT_EQ(car->Physics().GroundedWheels(), 4);
  EXPECT_NEAR(car->speed, 30.0f, 2.0f);
}

// Parked on a 6 degree slope, braked and then let go: it stays put.
TEST_F(Handling, ParkedOnASlopeStaysPut) {
  GameObject* slope = GameObject::Create("Slope");
  slope->transform->SetEulerAngles(Vector3(-6, 0, 0));
  slope->AddComponent<BoxCollider>()->size = Vector3(20, 0.2f, 60);
  root->transform->SetPositionAndRotation(Vector3(0, 0.5f, 0), math::Euler(-6, 0, 0));
  input.value.brake = 1;
  Steps(100);
  EXPECT_LT(car->speed, 0.1f);
  Vector3 held = Position();
  input.value.brake = 0;
  Steps(250);
  EXPECT_LT(glm::length(Position() - held), 0.01f);
  EXPECT_LT(car->speed, 0.1f);
}

// The seek driver takes the car round a corner to a point and stops there.
TEST_F(Handling, SeekDriverReachesAPointRoundACornerAndStops) {
  SeekInput seek;
  seek.car = car;
  seek.speedKmh = 30;
  seek.target = Vector3(25, 0, 30);
  car->SetInputSource(&seek);
  for (int i = 0; i < 1500 && !(seek.Arrived() && car->speed < 0.5f); ++i) Steps(1);
  EXPECT_TRUE(seek.Arrived());
  EXPECT_LT(car->speed, 0.5f);
  Vector3 d = Position() - seek.target;
  d.y = 0;
  EXPECT_LT(glm::length(d), 3.0f);
}

}  // namespace
}  // namespace pv::test
