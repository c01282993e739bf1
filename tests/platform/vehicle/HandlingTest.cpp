// Handling goals of the default car on flat ground, stepped at the engine's fixed step.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"

namespace pv::test {
namespace {

// Holds the speed near `kmh` with the throttle, as a driver would.
DriveCommand Cruise(const RawCarWorld& w, float kmh) {
  DriveCommand c;
  float err = kmh - w.physics.ForwardSpeedKmh();
  c.throttle = std::clamp(err * 0.3f, 0.0f, 1.0f);
  c.brake = std::clamp(-err * 0.1f, 0.0f, 1.0f);
  return c;
}

void Settle(RawCarWorld& w) {
  for (int i = 0; i < 50; ++i) w.Step({});
}

void ReachSpeed(RawCarWorld& w, float kmh) {
  for (int i = 0; i < 3000 && w.physics.ForwardSpeedKmh() < kmh; ++i) w.Step(Cruise(w, kmh + 5));
  for (int i = 0; i < 100; ++i) w.Step(Cruise(w, kmh));
}

TEST(Handling, FullThrottleReaches100In7To12SecondsAndRunsStraight) {
  RawCarWorld w;
  Settle(w);
  DriveCommand c;
  c.throttle = 1;
  float start = w.Time(), reached = -1;
  for (int i = 0; i < 1000 && reached < 0; ++i) {
    w.Step(c);
    if (w.physics.SpeedKmh() >= 100) reached = w.Time() - start;
  }
  EXPECT_GE(reached, 7.0f);
  EXPECT_LE(reached, 12.0f);
  EXPECT_NEAR(w.Position().x(), 0.0f, 0.05f);
  EXPECT_NEAR(w.Heading(), 0.0f, 0.1f);
  EXPECT_EQ(w.physics.GroundedWheels(), 4);
}

TEST(Handling, NinetyDegreeTurnAt20KmhFitsATownRoad) {
  RawCarWorld w;
  Settle(w);
  ReachSpeed(w, 20);
  btVector3 start = w.Position();
  float startHeading = w.Heading();
  float maxSide = 0;
  for (int i = 0; i < 500 && w.Heading() - startHeading < 90; ++i) {
    DriveCommand c = Cruise(w, 20);
    c.steering = 1;
    w.Step(c);
    maxSide = std::max(maxSide, w.Position().x() - start.x());
  }
  ASSERT_GE(w.Heading() - startHeading, 90.0f) << "did not turn through 90 degrees";
  btVector3 d = w.Position() - start;
  // Turned right within a two-lane town road: less than 9 m ahead and to the side.
  EXPECT_LT(d.z(), 9.0f);
  EXPECT_LT(d.x(), 9.0f);
  EXPECT_GT(d.x(), 0.0f);
  EXPECT_GT(w.physics.SpeedKmh(), 12.0f) << "scrubbed off too much speed";
}

TEST(Handling, FullBrakeFrom50StopsWithin15Metres) {
  RawCarWorld w;
  Settle(w);
  ReachSpeed(w, 50);
  ASSERT_NEAR(w.physics.SpeedKmh(), 50.0f, 2.0f);
  btVector3 start = w.Position();
  DriveCommand c;
  c.brake = 1;
  for (int i = 0; i < 300 && w.physics.SpeedKmh() > 0.1f; ++i) w.Step(c);
  EXPECT_LT((w.Position() - start).length(), 15.0f);
  EXPECT_LT(std::fabs(w.Position().x() - start.x()), 0.3f) << "pulled to one side";
}

// Left alone, braked or not, the car comes to rest and stays there.
TEST(Handling, SettlesBelowHalfAKmhWithin2SecondsAndNeverCreeps) {
  struct Case {
    const char* name;
    float fromKmh;
    float brake;
  } cases[] = {{"dropped at rest", 0, 0}, {"rolling at 5 without throttle", 5, 0},
               {"rolling at 10 without throttle", 10, 0}, {"braked from 30", 30, 1},
               {"rolling at 10 with light brake", 10, 0.3f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RawCarWorld w;
    if (k.fromKmh > 0) ReachSpeed(w, k.fromKmh);
    DriveCommand c;
    c.brake = k.brake;
    for (int i = 0; i < 100; ++i) w.Step(c);
    EXPECT_LT(w.physics.SpeedKmh(), 0.5f);
    btVector3 rest = w.Position();
    c.brake = 0;
    for (int i = 0; i < 500; ++i) {
      w.Step(c);
      ASSERT_LT(w.physics.SpeedKmh(), 0.5f) << "creeps at step " << i;
    }
    btVector3 moved = w.Position() - rest;
    moved.setY(0);
    EXPECT_LT(moved.length(), 0.02f);
  }
}

TEST(Handling, ReverseDrivesBackwards) {
  RawCarWorld w;
  Settle(w);
  CarInput gear;
  gear.gearDown = true;  // automatic: down from drive at a standstill is reverse
  w.physics.ApplyGearRequests(gear);
  EXPECT_EQ(w.physics.Direction(), -1);
  DriveCommand c;
  c.throttle = 0.6f;
  for (int i = 0; i < 150; ++i) w.Step(c);
  EXPECT_LT(w.physics.ForwardSpeedKmh(), -5.0f);
  EXPECT_LT(w.Position().z(), -2.0f);
  EXPECT_EQ(w.physics.Direction(), -1);
}

TEST(Handling, AutomaticShiftsUpWithRpmAndDownWhenSlowing) {
  RawCarWorld w;
  Settle(w);
  DriveCommand c;
  c.throttle = 1;
  int highest = 1;
  for (int i = 0; i < 900; ++i) {
    w.Step(c);
    highest = std::max(highest, w.physics.Gear());
    ASSERT_LE(w.physics.EngineRpm(), w.physics.spec.engine.maxRpm + 1);
  }
  EXPECT_GE(highest, 3);
  c = DriveCommand{};
  c.brake = 0.5f;
  for (int i = 0; i < 1000 && w.physics.SpeedKmh() > 8; ++i) w.Step(c);
  EXPECT_EQ(w.physics.Gear(), 1);
}

TEST(Handling, SameInputsGiveTheSameTrajectory) {
  auto run = [] {
    RawCarWorld w;
    uint64_t h = 0;
    for (int i = 0; i < 1500; ++i) {
      DriveCommand c;
      c.throttle = (i / 100) % 2 ? 0.8f : 0.2f;
      c.steering = std::sin(i * 0.01f);
      c.brake = i % 400 > 350 ? 1.0f : 0.0f;
      c.handbrake = i % 700 > 680 ? 1.0f : 0.0f;
      w.Step(c);
      h = h * 31 + w.physics.StateHash();
    }
    return h;
  };
  EXPECT_EQ(run(), run());
}

TEST(Handling, HandbrakeTurnDoesNotSlideForever) {
  RawCarWorld w;
  Settle(w);
  ReachSpeed(w, 40);
  DriveCommand c;
  c.steering = 1;
  c.handbrake = 1;
  for (int i = 0; i < 50; ++i) w.Step(c);
  c = DriveCommand{};
  for (int i = 0; i < 150; ++i) w.Step(c);
  // After the pull the car rolls again along its nose, not sideways.
  btVector3 v = w.car->getLinearVelocity();
  float side = v.dot(w.car->getWorldTransform().getBasis().getColumn(0));
  EXPECT_LT(std::fabs(side), 0.5f);
  EXPECT_LT(std::fabs(w.car->getAngularVelocity().y()), 0.3f);
  EXPECT_GT(w.car->getWorldTransform().getBasis().getColumn(1).y(), 0.95f) << "rolled over";
}

}  // namespace
}  // namespace pv::test
