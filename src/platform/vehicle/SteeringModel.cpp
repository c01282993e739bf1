#include "platform/vehicle/SteeringModel.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace pv {

float SteeringModel::MaxAngle(float speedKmh) const {
  float t = std::clamp(std::fabs(speedKmh) / std::max(1.0f, highSpeedKmh), 0.0f, 1.0f);
  // Falls quickly at first and then levels out, like the lock a driver uses at each speed.
  float s = 1.0f - (1.0f - t) * (1.0f - t);
  return lowSpeedAngle + (highSpeedAngle - lowSpeedAngle) * s;
}

float SteeringModel::Step(float angle, float input, float speedKmh, float dt) const {
  float target = std::clamp(std::isfinite(input) ? input : 0.0f, -1.0f, 1.0f) * MaxAngle(speedKmh);
  return math::MoveTowards(angle, target, turnRate * dt);
}

}  // namespace pv
