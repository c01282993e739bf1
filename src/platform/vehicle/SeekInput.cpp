#include "platform/vehicle/SeekInput.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {
namespace {
constexpr float COMFORT_DECEL = 3.0f;  // m/s2 a passenger finds calm
constexpr float WHEELBASE = 2.6f;
}  // namespace

void SeekInput::Read(CarInput& out, float) {
  out = CarInput{};
  if (!car) return;
  const Transform* t = car->transform;
  Vector3 to = target - t->Position();
  to.y = 0;
  float dist = glm::length(to);
  if (dist < arriveRadius) arrived = true;
  float wanted = speedKmh;
  if (stopAtTarget) {
    // The speed from which a calm stop ends at the target.
    float v = std::sqrt(2 * COMFORT_DECEL * std::max(0.0f, dist - arriveRadius * 0.5f)) * 3.6f;
    wanted = std::min(wanted, v);
    if (arrived) wanted = 0;
  }
  // Pure pursuit: the steering angle that puts the front axle on an arc through the target.
  Vector3 local = t->InverseTransformDirection(to);
  float angle = std::atan2(2 * WHEELBASE * local.x, std::max(dist * dist, 1e-3f)) * math::RAD2DEG;
  float maxAngle = car->Physics().setup.steering.MaxAngle(car->speed);
  out.steering = arrived ? 0.0f : math::Clamp(angle / std::max(maxAngle, 1.0f), -1, 1);

  float v = car->Physics().ForwardSpeedKmh();
  float err = wanted - v;
  out.throttle = math::Clamp(err * 0.15f, 0, 1);
  out.brake = wanted <= 0.01f ? 1.0f : math::Clamp(-err * 0.08f, 0, 1);
}

}  // namespace pv
