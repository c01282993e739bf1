#include "platform/vehicle/VehicleEngine.h"

#include <algorithm>

namespace pv {

float VehicleEngine::MaxTorqueAt(float rpm) const {
  if (rpm > maxRpm || rpm < idleRpm * 0.5f) return 0;
  float r = std::max(rpm, idleRpm);
  float factor;
  if (r <= maxTorqueRpm) {
    // Rises along a parabola that is flat at the peak, so small rpm changes near it change little.
    float t = (maxTorqueRpm - r) / std::max(1.0f, maxTorqueRpm - idleRpm);
    factor = 1.0f - (1.0f - idleTorqueFactor) * t * t;
  } else {
    float t = (r - maxTorqueRpm) / std::max(1.0f, maxRpm - maxTorqueRpm);
    factor = 1.0f - (1.0f - limitTorqueFactor) * t * t;
  }
  return maxTorque * factor;
}

float VehicleEngine::BrakeTorque(float rpm) const {
  float r = std::clamp(rpm, 0.0f, maxRpm);
  return engineBrakeTorque * (0.5f + 0.5f * r / maxRpm);
}

float VehicleEngine::Torque(float rpm, float throttle) const {
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  if (throttle <= 0) return -BrakeTorque(rpm);
  return MaxTorqueAt(rpm) * throttle;
}

}  // namespace pv
