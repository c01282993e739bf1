/*
 * Places a camera over a followed car once per late frame. Height and yaw ease from the rig's
 * present pose, while its position across the ground is recomputed from the car without easing.
 * Nothing moves until SetTarget has found a transform.
 */
#include "cameras/KVR_CameraV3.h"

#include "cameras/CameraMath.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleBody.h"

namespace pv {

void KVR_CameraV3::SetTarget(GameObject* vehicle) {
  // Cleared first, so passing null stops the following.
  target = nullptr;
  if (!vehicle) return;
  auto* chassis = vehicle->GetComponentInChildren<VehicleBody>(true);
  target = chassis ? chassis->transform : vehicle->transform;
}

GameObject* KVR_CameraV3::Pivot() const {
  if (pivot) return pivot;
  return transform->ChildCount() > 0 ? transform->GetChild(0)->gameObject : gameObject;
}

void KVR_CameraV3::LateUpdate() {
  if (!target) return;
  const float dt = Time::DeltaTime();
  Vector3 at = target->Position();
  Vector3 here = transform->Position();
  // With heightDamping 2 and a 0.02 s frame, this closes 4% of the height gap.
  float y = math::Lerp(here.y, at.y + height, heightDamping * dt);
  float wantedYaw = target->EulerAngles().y + 90;
  float yaw =
      camera::SmoothDampAngle(transform->EulerAngles().y, wantedYaw, yawVelocity, rotationSnapTime, dt);
  Quaternion heading = math::Euler(0, yaw, 0);
  transform->SetPosition(Vector3(at.x, y, at.z) + heading * Vector3(0, 0, -distance));
  // Looking straight down leaves the world's up undefined as the screen's up: the heading takes
  // its place, so the picture turns with the car.
  Vector3 look = at + Vector3(0, lookAtHeight, 0) - transform->Position();
  // The limit scales with distance: from 5 m up, a sideways offset under 5 mm counts as vertical.
  bool vertical = math::SqrMagnitude(Vector3(look.x, 0, look.z)) < 1e-6f * math::SqrMagnitude(look);
  transform->LookAt(at + Vector3(0, lookAtHeight, 0), vertical ? heading * math::FORWARD : math::UP);
}

}  // namespace pv
