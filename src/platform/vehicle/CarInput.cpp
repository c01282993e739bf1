/*
 * Bounds and merges driver input, and hands out directly set values with each gear request
 * delivered once.
 */
#include "platform/vehicle/CarInput.h"

#include <algorithm>
#include <cmath>

namespace pv {
namespace {
// Infinities also become 0 instead of the range's end; clamp alone would let not-a-number through.
float Clean(float v, float lo, float hi) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}
}  // namespace

CarInput CarInput::Clamped() const {
  CarInput c = *this;
  c.throttle = Clean(throttle, 0, 1);
  c.brake = Clean(brake, 0, 1);
  c.steering = Clean(steering, -1, 1);
  c.handbrake = Clean(handbrake, 0, 1);
  return c;
}

void CarInput::TakeSteering(float s) {
  // On a tie the present value stays.
  if (std::fabs(s) > std::fabs(steering)) steering = s;
}

void CarInput::AddGearRequests(const CarInput& other) {
  gearUp |= other.gearUp;
  gearDown |= other.gearDown;
  neutral |= other.neutral;
  reverse |= other.reverse;
}

void DirectCarInput::Read(CarInput& out, float) {
  out = value;
  // Cleared after the copy; pedals and steering persist between reads.
  value.gearUp = value.gearDown = value.neutral = value.reverse = false;
}

}  // namespace pv
