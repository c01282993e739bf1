/*
 * Eases control values by one time step per call, keeping the result in value for the next.
 */
#include "platform/vehicle/InputRamp.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace pv {

float InputRamp::Update(bool held, float dt) {
  value += held ? dt * sensitivity : -dt * gravity;
  value = std::clamp(value, 0.0f, 1.0f);
  return value;
}

float AxisRamp::Update(float target, float dt) {
  // A NaN or infinite target acts as a released control, so it never gets into value.
  target = std::clamp(std::isfinite(target) ? target : 0.0f, -1.0f, 1.0f);
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
  value = math::MoveTowards(value, target, dt * (target == 0 ? gravity : sensitivity));
  return value;
}

}  // namespace pv
