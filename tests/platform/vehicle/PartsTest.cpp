/*
 * Checks the small pieces between raw driver input and the car: ramps that smooth key presses, a
 * steering limit that depends on speed, and the input record with its clamping. The tests call
 * them directly, with fixed time steps where time matters, so no engine or physics world runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/InputRamp.h"
#include "platform/vehicle/SteeringModel.h"

namespace pv {
namespace {

TEST(InputRamp, FullPressTakesHalfASecondAndFallsBackByGravity) {
  InputRamp r;
  // Counts only the updates that stay below 1; the one that reaches 1 ends the loop, hence the + 1
  // below.
  int frames = 0;
  while (r.Update(true, 0.02f) < 1.0f) ++frames;
  EXPECT_EQ(frames + 1, 25);  // 0.5 s at 0.02 s
  r.Update(false, 0.1f);
  EXPECT_NEAR(r.value, 1.0f - 0.23f, 1e-5f);
  for (int i = 0; i < 100; ++i) r.Update(false, 0.02f);
  EXPECT_EQ(r.value, 0.0f);
}

TEST(AxisRamp, ReversingSnapsThroughZero) {
  AxisRamp a;
  for (int i = 0; i < 100; ++i) a.Update(1, 0.02f);
  EXPECT_EQ(a.value, 1.0f);
  a.Update(-1, 0.02f);
  // The reversal starts from 0, so one step at 3 per second gives -0.06; ramping down from 1 would
  // give 0.94.
  EXPECT_NEAR(a.value, -0.06f, 1e-5f);
  for (int i = 0; i < 100; ++i) a.Update(0, 0.02f);
  EXPECT_EQ(a.value, 0.0f);
  a.Update(std::numeric_limits<float>::quiet_NaN(), 0.02f);
  EXPECT_EQ(a.value, 0.0f);
}

TEST(SteeringModel, LighterWithSpeedAndRateLimited) {
  SteeringModel s;
  EXPECT_FLOAT_EQ(s.MaxAngle(0), s.lowSpeedAngle);
  EXPECT_FLOAT_EQ(s.MaxAngle(s.highSpeedKmh), s.highSpeedAngle);
  // Speed counts by its magnitude, and the angle stops falling beyond highSpeedKmh.
  EXPECT_FLOAT_EQ(s.MaxAngle(-s.highSpeedKmh * 2), s.highSpeedAngle);
  EXPECT_GT(s.MaxAngle(30), s.MaxAngle(60));
  float a = s.Step(0, 1, 0, 0.02f);
  EXPECT_FLOAT_EQ(a, s.turnRate * 0.02f);
  for (int i = 0; i < 100; ++i) a = s.Step(a, -1, 0, 0.02f);
  EXPECT_FLOAT_EQ(a, -s.lowSpeedAngle);
}

TEST(CarInput, ClampedKeepsRangesAndDropsNaN) {
  CarInput in;
  in.throttle = 2;
  in.brake = -1;
  in.steering = std::numeric_limits<float>::quiet_NaN();
  in.handbrake = 0.5f;
  CarInput c = in.Clamped();
  EXPECT_EQ(c.throttle, 1.0f);
  EXPECT_EQ(c.brake, 0.0f);
  EXPECT_EQ(c.steering, 0.0f);
  EXPECT_EQ(c.handbrake, 0.5f);
}

TEST(DirectCarInput, GearRequestsLastOneRead) {
  DirectCarInput d;
  d.value.throttle = 0.4f;
  d.value.gearUp = true;
  CarInput out;
  d.Read(out, 0.02f);
  EXPECT_TRUE(out.gearUp);
  // The first read used up the gear request, while the throttle is a held value and stays.
  d.Read(out, 0.02f);
  EXPECT_FALSE(out.gearUp);
  EXPECT_EQ(out.throttle, 0.4f);
}

}  // namespace
}  // namespace pv
