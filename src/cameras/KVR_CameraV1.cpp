/*
 * Chases the car with a view that swings round in reverse, leans in side slides and jolts on
 * collisions. ChaseView works out where the rig belongs and marks it as unplaced; PlaceChaseRig
 * writes that to the transforms, at once or when something needs the real position. A collision
 * pushes the pivot away, and Settle brings it back over the following chase frames.
 */
#include "cameras/KVR_CameraV1.h"

#include "cameras/CameraMath.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

KVR_CameraV1::KVR_CameraV1() {
  TPSHeight = 1.5f;
  TPSMaximumFOV = 60;
  hoodCameraFOV = 65;
  useFixedCameraMode = true;
  useOrthoForTopCamera = true;
}

// Leaves the take-over to Update: clearing the body makes the base class look for it again, and
// its return is the signal to jump behind the new car.
void KVR_CameraV1::SetTarget(GameObject* vehicle) {
  if (playerCar && playerCar->gameObject != vehicle) playerCar->onCollision = nullptr;
  playerCar = vehicle ? vehicle->GetComponent<KVR_CarController>() : nullptr;
  playerRigid = nullptr;
}

void KVR_CameraV1::ToggleCamera(bool status) {
  gameObject->SetActive(status);
  if (onCameraToggled) onCameraToggled(status);
}

void KVR_CameraV1::OnDisable() {
  PlaceChaseRig();
  KVR_CameraRig::OnDisable();
  if (playerCar) playerCar->onCollision = nullptr;
  if (slowMotion) {
    Time::SetTimeScale(timeScaleBeforeSlowMotion);
    slowMotion = false;
  }
}

void KVR_CameraV1::Update() {
  bool hadBody = playerRigid != nullptr;
  KVR_CameraRig::Update();
  if (!hadBody && playerRigid) {
    // Behind the car at once, tilted 10 degrees down, in the chase view.
    Transform* car = playerCar->transform;
    yaw = car->EulerAngles().y;
    transform->SetPosition(car->Position());
    transform->SetEulerAngles(Vector3(10, yaw, 0));
    // Setting both modes keeps FinishLateFrame from seeing a change; the ResetView call below does
    // that work with the rig already at the car.
    cameraMode = lastCameraMode = CameraMode::TPS;
    cameraSwitchCount = 0;
    ResetView();
    playerCar->onCollision = [this](const Collision& c) { OnCarCollision(c); };
  }

  const KeyBindings& keys = KeyBindings::Instance();
  // The flag keeps a second press from saving the slowed scale as the one to restore.
  if (keys.Pressed(KeyBindings::Action::SLOW_MOTION) && !slowMotion) {
    timeScaleBeforeSlowMotion = Time::TimeScale();
    Time::SetTimeScale(SLOW_MOTION_SCALE);
    slowMotion = true;
  } else if (keys.Released(KeyBindings::Action::SLOW_MOTION) && slowMotion) {
    Time::SetTimeScale(timeScaleBeforeSlowMotion);
    slowMotion = false;
  }
}

void KVR_CameraV1::ChaseView() {
  const float dt = Time::DeltaTime();
  Transform* car = playerCar->transform;
  Vector3 velocity = car->InverseTransformDirection(playerRigid->Velocity());
  float forwardKmh = velocity.z * 3.6f;
  // Faster than 10 km/h backwards the view turns to face the way the car moves: -3 m/s is -10.8
  // km/h and adds 180 degrees.
  float wanted = car->EulerAngles().y + (forwardKmh < -10 ? 180.0f : 0.0f);
  yaw = camera::LerpAngle(yaw, wanted, 5 * dt);

  Quaternion heading = math::Euler(0, yaw, 0);
  chaseAt = car->Position() - heading * math::FORWARD * TPSDistance;
  chaseAt.y = car->Position().y + TPSHeight;
  chaseLook = car->Position() + math::UP;

  float side = velocity.x;
  // Below 1 m/s of side speed there is no lean. At 10 m/s to the right the lean is a fifth of
  // maximumTilt with a negative sign, and it is held within 10 degrees either way.
  float t = side >= 1 ? -1.0f : (side <= -1 ? 1.0f : 0.0f);
  chaseTilt = math::Clamp(math::Lerp(0, maximumTilt * t, std::fabs(side) / 50), -10, 10);

  // With no shake left cos(0) still adds 5, so at 75 km/h and limits of 50 and 60 the goal is 55 +
  // 5 = 60.
  targetFieldOfView =
      math::Lerp(TPSMinimumFOV, TPSMaximumFOV, std::fabs(playerSpeed) / 150) + 5 * std::cos(shakeIndex);
  // Runs whether or not the rig is placed, so a jolt fades alike in frames nobody draws.
  Settle(dt);
  unplaced = true;
  // Nothing draws the frames: the rig is placed when something reads it (a knock, another view,
  // switching off), from the state of the last chase frame, so it lands where it would have been.
  if (PlacesChaseEveryFrame()) PlaceChaseRig();
}

void KVR_CameraV1::PlaceChaseRig() {
  if (!unplaced) return;
  unplaced = false;
  transform->SetPosition(chaseAt);
  transform->LookAt(chaseLook);
  Vector3 e = transform->EulerAngles();
  // LookAt has settled pitch and yaw; only the roll is replaced, so this must come after it.
  transform->SetEulerAngles(Vector3(e.x, e.y, chaseTilt));
  if (pivot && pivot != gameObject) {
    pivot->transform->SetLocalPosition(pivotOffset);
    pivot->transform->SetLocalRotation(pivotTurn);
  }
}

void KVR_CameraV1::LateUpdate() {
  if (cameraMode != CameraMode::TPS || !Following()) PlaceChaseRig();
  KVR_CameraRig::LateUpdate();
}

void KVR_CameraV1::Settle(float dt) {
  pivotOffset = math::Lerp(pivotOffset, Vector3(0), dt * 5);
  pivotTurn = camera::Lerp(pivotTurn, math::Identity(), dt * 5);
  // Falls by 5 a second, so the strongest shake of 10 is gone after 2 s.
  shakeIndex = std::max(0.0f, shakeIndex - 5 * dt);
}

void KVR_CameraV1::OnCarCollision(const Collision& collision) {
  if (!IsActiveAndEnabled() || cameraMode != CameraMode::TPS || collision.contacts.empty()) return;
  // The jolt is measured along the rig's own axes, so a waiting placement has to be made first.
  PlaceChaseRig();
  Vector3 normal = collision.contacts[0].normal;
  // Fades out hits along the rig's up direction: a normal parallel to it leaves nothing, one at
  // right angles leaves the full velocity.
  Vector3 v = collision.relativeVelocity * (1 - std::fabs(glm::dot(transform->Up(), normal)));
  if (std::fabs(glm::dot(normal, v)) < SHAKE_THRESHOLD) return;
  Vector3 c = transform->InverseTransformDirection(v) / 30.0f;
  // 15 m/s along the rig's z axis gives c.z = 0.5: the pivot moves by -2.5 and tilts by -25
  // degrees. Offsets of repeated hits add up, whereas the turn is replaced.
  pivotOffset -= c * 5.0f;
  pivotTurn = math::Euler(-50 * c.z, -50 * c.y, -50 * c.x);
  float impact = math::Magnitude(collision.relativeVelocity);
  if (thisCam) targetFieldOfView = thisCam->fieldOfView - math::Clamp(impact, 0, 15);
  shakeIndex = math::Clamp(impact / 5, 0, 10);
}

}  // namespace pv
