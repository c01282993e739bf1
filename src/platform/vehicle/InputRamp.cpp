#include "platform/vehicle/InputRamp.h"

#include <algorithm>
#include <cmath>

namespace pv {

float InputRamp::Update(bool held, float dt) {
  value += held ? dt * sensitivity : -dt * gravity;
  value = std::clamp(value, 0.0f, 1.0f);
  return value;
}

float AxisRamp::Update(float target, float dt) {
  target = std::clamp(std::isfinite(target) ? target : 0.0f, -1.0f, 1.0f);
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
  if (target == 0) {
    float step = dt * gravity;
    value = std::fabs(value) <= step ? 0.0f : value - std::copysign(step, value);
  } else {
    float step = dt * sensitivity;
    value = std::fabs(target - value) <= step ? target : value + std::copysign(step, target - value);
  }
  return value;
}

}  // namespace pv
