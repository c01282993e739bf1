/*
 * Tests the gearbox and the engine curve on their own, with no car or physics world: road speed
 * and wheel rpm are simply passed in as numbers. Cases for the automatic choose the engine speed
 * they want and convert it to wheel rpm for one gear. A change takes time and blocks further ones,
 * so the tests let it finish before the next request. The last case checks the shape of the torque
 * curve and the engine's braking.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/VehicleEngine.h"

namespace pv {
namespace {

// Wheel rpm at which gear g turns the engine at `rpm`.
float WheelRpmFor(const Gearbox& b, int g, float rpm) {
  // With an overall ratio of 10, 6000 engine rpm would need 600 at the wheel. Not for neutral,
  // whose ratio is 0.
  return rpm / b.RatioOf(g);
}

// 100 updates of 0.02 s are 2 s, enough for a change under way to end.
void Settle(Gearbox& b) {
  for (int i = 0; i < 100; ++i) b.Update(0.02f, 0);
}

TEST(Gearbox, ManualWalksThroughReverseNeutralAndTheForwardGears) {
  Gearbox b;
  b.automatic = false;
  b.ForceGear(0);
  struct Step {
    const char* request;
    float speedKmh;
    int gearAfter;
  } steps[] = {
      {"down", 0, -1},    {"down", 0, -1},  // nothing below reverse
      {"up", 0, 0},       {"up", 0, 1},       {"up", 20, 2},   {"up", 40, 3},
      {"up", 60, 4},      {"up", 80, 5},      {"up", 90, 5},    // nothing above the top gear
      {"down", 60, 4},    {"neutral", 60, 0}, {"down", 30, 0},  // no reverse while rolling forward at 30
      {"reverse", 30, 0},                                       // nor by the reverse request
      {"reverse", 2, -1}, {"up", -20, -1},  // no forward gear while rolling backwards fast
  };
  // Each row starts in the gear the row before left, so the rows cannot be reordered. The gear is
  // read right after the request, before the change has settled.
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.request) + " at " + std::to_string(s.speedKmh));
    std::string r = s.request;
    if (r == "up") b.ShiftUp(s.speedKmh);
    if (r == "down") b.ShiftDown(s.speedKmh);
    if (r == "neutral") b.SetNeutral();
    if (r == "reverse") b.SetReverse(s.speedKmh);
    EXPECT_EQ(b.Gear(), s.gearAfter);
    Settle(b);
  }
}

TEST(Gearbox, ManualNeverShiftsByItself) {
  Gearbox b;
  b.automatic = false;
  b.ForceGear(1);
  b.Update(0.02f, WheelRpmFor(b, 1, 7000));
  EXPECT_EQ(b.Gear(), 1);
}

TEST(Gearbox, AutomaticShiftsUpAboveAndDownBelowItsRpm) {
  Gearbox b;
  b.ForceGear(1);
  b.Update(0.02f, WheelRpmFor(b, 1, b.shiftUpRpm + 100));
  EXPECT_EQ(b.Gear(), 2);
  EXPECT_TRUE(b.IsShifting());
  // While the change is under way nothing else happens.
  b.Update(0.02f, WheelRpmFor(b, 2, b.shiftUpRpm + 100));
  EXPECT_EQ(b.Gear(), 2);
  Settle(b);
  EXPECT_FALSE(b.IsShifting());
  b.ForceGear(3);
  b.Update(0.02f, WheelRpmFor(b, 3, b.shiftDownRpm - 100));
  EXPECT_EQ(b.Gear(), 2);
}

TEST(Gearbox, AutomaticDoesNotHuntBetweenTwoGears) {
  Gearbox b;
  b.ForceGear(2);
  // Just below the change-down point of second, first would be close to its change-up point.
  float wheel = WheelRpmFor(b, 1, b.shiftUpRpm * 0.9f);
  b.Update(0.02f, wheel);
  EXPECT_EQ(b.Gear(), 2);
}

TEST(Gearbox, AutomaticTakesReverseAndNeutralOnlyWhenAsked) {
  Gearbox b;
  b.ForceGear(1);
  EXPECT_FALSE(b.ShiftUp(0)) << "the automatic picks forward gears itself";
  EXPECT_FALSE(b.ShiftDown(30)) << "no reverse while rolling";
  // The automatic skips neutral both ways: first to reverse here, reverse to first below.
  EXPECT_TRUE(b.ShiftDown(0));
  EXPECT_EQ(b.Gear(), -1);
  EXPECT_EQ(b.Direction(), -1);
  Settle(b);
  b.Update(0.02f, 0);
  EXPECT_EQ(b.Gear(), -1) << "stays in reverse at a standstill";
  EXPECT_TRUE(b.ShiftUp(0));
  EXPECT_EQ(b.Gear(), 1);
  EXPECT_EQ(b.Direction(), 1);
  EXPECT_TRUE(b.SetNeutral());
  Settle(b);
  EXPECT_EQ(b.Gear(), 0);
  EXPECT_EQ(b.Ratio(), 0.0f);
}

TEST(VehicleEngine, TorquePeaksAtItsRpmAndStopsAtTheLimiter) {
  VehicleEngine e;
  EXPECT_FLOAT_EQ(e.MaxTorqueAt(e.maxTorqueRpm), e.maxTorque);
  EXPECT_NEAR(e.MaxTorqueAt(e.idleRpm), e.maxTorque * e.idleTorqueFactor, 0.01f);
  EXPECT_NEAR(e.MaxTorqueAt(e.maxRpm), e.maxTorque * e.limitTorqueFactor, 0.01f);
  // A hard cut: at maxRpm the engine still gives its limit share of the torque, 1 rpm higher
  // nothing.
  EXPECT_EQ(e.MaxTorqueAt(e.maxRpm + 1), 0.0f);
  float last = 0;
  // Samples the curve every 100 rpm from idle to the peak; it may stay level but never fall.
  for (float rpm = e.idleRpm; rpm <= e.maxTorqueRpm; rpm += 100) {
    EXPECT_GE(e.MaxTorqueAt(rpm), last);
    last = e.MaxTorqueAt(rpm);
  }
  EXPECT_FLOAT_EQ(e.Torque(3000, 0.5f), e.MaxTorqueAt(3000) * 0.5f);
  EXPECT_LT(e.Torque(3000, 0), 0.0f) << "closed throttle brakes";
  EXPECT_GT(e.BrakeTorque(6000), e.BrakeTorque(1000));
}

}  // namespace
}  // namespace pv
