/*
 * Places the camera behind the car from the car's current heading and height, easing yaw, height
 * and distance separately. Yaw and height start from where the transform really is, while the
 * distance and both easing velocities are kept between frames.
 */
#include "cameras/CarSmoothFollow.h"

#include "cameras/CameraMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

void CarSmoothFollow::Start() {
  lookAtVector = Vector3(0, lookAtHeight, 0);
}

void CarSmoothFollow::LateUpdate() {
  if (!target) return;
  const float dt = Time::DeltaTime();
  Transform* car = target->transform;
  wantedHeight = car->Position().y + height;
  currentHeight = transform->Position().y;
  wantedRotationAngle = car->EulerAngles().y;
  currentRotationAngle = camera::SmoothDampAngle(transform->EulerAngles().y, wantedRotationAngle, yVelocity,
                                                 rotationSnapTime, dt);
  currentHeight = math::Lerp(currentHeight, wantedHeight, heightDamping * dt);
  // Without a body the speed counts as 0, so the goal is plain `distance`.
  float speed = parentRigidbody ? math::Magnitude(parentRigidbody->Velocity()) : 0.0f;
  // Eased as an angle: it wraps at 360, so distances stay well below 180.
  usedDistance = camera::SmoothDampAngle(usedDistance, distance + speed * distanceMultiplier, zVelocity,
                                         distanceSnapTime, dt);
  Vector3 at = car->Position();
  wantedPosition = Vector3(at.x, currentHeight, at.z) +
                   math::Euler(0, currentRotationAngle, 0) * Vector3(0, 0, -usedDistance);
  transform->SetPosition(wantedPosition);
  // Has to follow SetPosition, since the direction to the car depends on where the camera now
  // stands.
  transform->LookAt(at + lookAtVector);
}

}  // namespace pv
