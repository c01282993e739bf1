#include "cameras/KVR_CameraV2.h"

#include "cameras/CameraMath.h"
#include "cameras/CameraOcclusion.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

UIEvent<GameObject*> KVR_CameraV2::OnTLMCameraSpawned;

void KVR_CameraV2::OnEnable() {
  KVR_CameraRig::OnEnable();
  OnTLMCameraSpawned.Invoke(gameObject);
}

void KVR_CameraV2::ToggleCamera(bool state) {
  if (audioListener) audioListener->SetEnabled(state);
  isRendering = state;
}

void KVR_CameraV2::OnDrag(Vector2 delta) {
  orbitX += delta.x * orbitXSpeed * 0.02f;
  orbitY += delta.y * orbitYSpeed * -0.02f;
  orbitResetTimer = 0;
}

void KVR_CameraV2::ResetModeState() {
  TPSTiltAngle = 0;
  orbitX = orbitY = 0;
  // An orbit left over from the chase view would otherwise keep turning the hood view.
  orbitRotation = math::Identity();
}

void KVR_CameraV2::ChaseView() {
  const float dt = Time::DeltaTime();
  Transform* car = playerCar->transform;
  if (playerCar->direction != lastDirection) {
    direction = playerCar->direction;
    orbitX = orbitY = 0;
  }
  lastDirection = playerCar->direction;

  float yaw = (direction == 1 ? 0.0f : 180.0f) + (useOrbitInTPSCameraMode ? orbitX : 0.0f);
  float pitch = useOrbitInTPSCameraMode ? orbitY : 0.0f;
  wantedRotation = car->Rotation() * math::AngleAxis(yaw, math::UP) * math::AngleAxis(pitch, math::RIGHT);
  if (KeyBindings::Instance().Held(KeyBindings::Action::LOOK_BACK))
    wantedRotation = wantedRotation * math::AngleAxis(180, math::UP);
  if (Time::GameTime() > 1)
    currentRotation = camera::Lerp(currentRotation, wantedRotation, TPSRotationDamping * dt);
  else
    currentRotation = wantedRotation;

  // The car's slide to the side rolls the view.
  float side = playerVelocity.x;
  TPSTiltAngle =
      math::Lerp(0, TPSTiltMaximum * math::Clamp(-side, -1, 1), std::fabs(side) / 50) * TPSTiltMultiplier;

  // The camera rides a little lower as the speed goes up to 100 km/h.
  float s = math::Magnitude(playerRigid->Velocity()) * 3.6f / 100;
  float lower = math::Lerp(1, 0.75f, s);
  targetPosition = car->Position() - (currentRotation * math::FORWARD) * TPSDistance * 0.991f +
                   math::UP * TPSHeight * lower;
  if (thisCam && thisCam->transform != transform)
    thisCam->transform->SetLocalPosition(
        math::Lerp(thisCam->transform->LocalPosition(), Vector3(TPSTiltAngle / 10, 0, 0), dt * 3));
  targetFieldOfView = math::Lerp(TPSMinimumFOV, TPSMaximumFOV, std::fabs(playerSpeed) / 150);

  if (PlacesChaseEveryFrame()) {
    PlaceChaseRig(lower);
  } else {
    // Nothing draws the frames: the rig stays where it is. Its place depends on nothing but the
    // state above, which goes on easing, so the first frame that is drawn puts it exactly where it
    // would have been. Audio reads it only to mix, and a run that draws nothing is silent.
    lastFollowerPosition = lastTargetPosition = targetPosition;
    if (useOcclusion) camera::PullInUnseen(car->Position(), targetPosition);
  }
  if (useOrbitInTPSCameraMode) OrbitStep();
}

void KVR_CameraV2::PlaceChaseRig(float lower) {
  Transform* car = playerCar->transform;
  transform->SetPosition(targetPosition);
  transform->LookAt(car->Position());
  float lookYaw = transform->EulerAngles().y;
  float viewPitch = math::ToEuler(currentRotation).x + TPSPitchAngle * lower;
  float roll = -math::Clamp(TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum) + TPSYawAngle;
  transform->SetEulerAngles(Vector3(viewPitch, lookYaw, roll));

  lastFollowerPosition = transform->Position();
  lastTargetPosition = targetPosition;
  if (useOcclusion)
    transform->SetPosition(camera::PullIn(car->Position(), transform->Position(), car, occlusionLayerMask));
}

void KVR_CameraV2::OrbitStep() {
  orbitY = math::Clamp(orbitY, minOrbitY, maxOrbitY);
  orbitRotation = math::Euler(orbitY, orbitX, 0);
  if (playerSpeed > ORBIT_RESET_SPEED && std::fabs(orbitX) > 1) orbitResetTimer += Time::DeltaTime();
  if (playerSpeed > ORBIT_RESET_SPEED && orbitResetTimer >= ORBIT_RESET_TIME) {
    orbitX = orbitY = 0;
    orbitResetTimer = 0;
  }
}

void KVR_CameraV2::HoodView() {
  const float dt = Time::DeltaTime();
  transform->SetRotation(
      camera::Lerp(transform->Rotation(), playerCar->transform->Rotation() * orbitRotation, dt * 5));
  // Look into a slide.
  if (thisCam && thisCam->transform != transform) {
    Quaternion slide = math::Euler(0, math::Clamp(playerVelocity.x, -25, 25), 0);
    thisCam->transform->SetLocalRotation(camera::Lerp(thisCam->transform->LocalRotation(), slide, dt * 3));
  }
  if (useOrbitInHoodCameraMode) OrbitStep();
}

void KVR_CameraV2::WheelView() {
  if (useOcclusion && BlockedByScenery()) cameraMode = CameraMode::TPS;
}

}  // namespace pv
