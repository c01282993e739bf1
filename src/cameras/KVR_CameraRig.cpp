/*
 * Runs a vehicle camera that cycles through view modes and either rides on a mount or stands free.
 * Update takes over the car if need be, smooths its speed and eases the field of view; LateUpdate
 * then runs the view of cameraMode and closes with FinishLateFrame. A mode change just writes
 * cameraMode: its difference from lastCameraMode at the end of a late frame is what makes
 * ResetView re-parent the rig.
 */
#include "cameras/KVR_CameraRig.h"

#include "cameras/CameraMath.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SolidRaycast.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/time/Time.h"
#include "platform/vehicle/KVR_CameraConfig.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_CinematicCamera.h"
#include "platform/vehicle/KVR_Dashboard.h"
#include "platform/vehicle/KVR_FixedCamera.h"
#include "platform/vehicle/KVR_HoodCamera.h"
#include "platform/vehicle/KVR_Settings.h"
#include "platform/vehicle/KVR_WheelCamera.h"

namespace pv {

namespace {
// The rig whose ChangeCamera the dashboard's camera button calls.
KVR_CameraRig* dashboardRig = nullptr;
}  // namespace

void KVR_CameraRig::Awake() {
  thisCam = gameObject->GetComponentInChildren<Camera>(true);
  audioListener = thisCam ? thisCam->GetComponent<AudioListener>() : nullptr;
  if (!pivot && transform->ChildCount() > 0) pivot = transform->GetChild(0)->gameObject;
}

void KVR_CameraRig::OnEnable() {
  lastFollowerPosition = lastTargetPosition = transform->Position();
  dashboardRig = this;
  // The handler looks up dashboardRig when the button is pressed and captures no rig itself. The
  // rig enabled last gets the button, and once that rig is disabled the press does nothing.
  KVR_Dashboard::onChangeCamera = [] {
    if (dashboardRig) dashboardRig->ChangeCamera();
  };
}

void KVR_CameraRig::OnDisable() {
  // Another rig may have been enabled since; it keeps the button.
  if (dashboardRig == this) dashboardRig = nullptr;
}

void KVR_CameraRig::SetTarget(GameObject* vehicle) {
  playerCar = vehicle ? vehicle->GetComponent<KVR_CarController>() : nullptr;
  TakeOverTarget();
}

void KVR_CameraRig::RemoveTarget() {
  transform->SetParent(nullptr);
  playerCar = nullptr;
  playerRigid = nullptr;
}

// Update calls this again in each frame while the car or its body is missing. The mounts and scene
// cameras must be read before ResetView, which attaches the rig to them.
bool KVR_CameraRig::TakeOverTarget() {
  if (!playerCar) return false;
  if (auto* config = playerCar->GetComponent<KVR_CameraConfig>()) {
    TPSDistance = config->distance;
    TPSHeight = config->height;
  }
  playerRigid = playerCar->GetComponent<Rigidbody>();
  hoodCam = playerCar->HoodCamera();
  wheelCam = playerCar->WheelCamera();
  fixedCam = GameObject::FindObjectOfType<KVR_FixedCamera>();
  cinematicCam = GameObject::FindObjectOfType<KVR_CinematicCamera>();
  if (fixedCam) fixedCam->target = playerCar->transform;
  ResetView();
  return true;
}

bool KVR_CameraRig::ModeAvailable(int count) const {
  switch (count) {
    case 0:
      // The chase view needs no mount and has no switch, which is what guarantees that the search
      // in ChangeCamera ends.
      return true;
    case 1:
      return useHoodCameraMode && hoodCam;
    case 2:
      return useWheelCameraMode && wheelCam;
    case 3:
      return useFixedCameraMode && fixedCam;
    case 4:
      return useCinematicCameraMode && cinematicCam;
    case 5:
      return useTopCameraMode;
    default:
      return false;
  }
}

// With the default switches and both car mounts present, the count goes 0, 1, 2, then passes over
// 3, 4 and 5 back to 0. The rig itself is not moved here; that waits for FinishLateFrame.
void KVR_CameraRig::ChangeCamera() {
  // Counts past the end (a caller may set any count) start over with the chase view.
  int count = cameraSwitchCount + 1;
  if (count >= MODE_COUNT || count < 0) count = 0;
  while (!ModeAvailable(count)) count = (count + 1) % MODE_COUNT;
  cameraSwitchCount = count;
  cameraMode = static_cast<CameraMode>(count);
}

void KVR_CameraRig::Mount(Transform* mount) {
  transform->SetParent(mount, false);
  transform->SetLocalPosition(Vector3(0));
  transform->SetLocalRotation(math::Identity());
}

void KVR_CameraRig::ResetView() {
  // Tracking stops for every mode first, and the FIXED case below starts it again, so leaving the
  // fixed view needs no step of its own.
  if (fixedCam) fixedCam->canTrackNow = false;
  ResetModeState();
  // A camera on the rig's own object is left out: zeroing its local position would move the whole
  // rig. The pivot check below has the same reason.
  if (thisCam && thisCam->transform != transform) {
    thisCam->transform->SetLocalPosition(Vector3(0));
    thisCam->transform->SetLocalRotation(math::Identity());
  }
  // TopView sets the projection again in its own frames, so the other modes can rely on
  // perspective.
  if (thisCam) thisCam->orthographic = false;
  if (pivot && pivot != gameObject) {
    pivot->transform->SetLocalPosition(Vector3(0));
    pivot->transform->SetLocalRotation(math::Identity());
  }
  lastFollowerPosition = transform->Position();
  lastTargetPosition = targetPosition;

  // A mode set directly whose mount is gone falls back to the chase view instead of riding on
  // nothing.
  bool mounted =
      (cameraMode == CameraMode::FPS && hoodCam) || (cameraMode == CameraMode::WHEEL && wheelCam) ||
      (cameraMode == CameraMode::FIXED && fixedCam) || (cameraMode == CameraMode::CINEMATIC && cinematicCam);
  bool free = cameraMode == CameraMode::TPS || cameraMode == CameraMode::TOP;
  // After this line a mounted mode is sure to have its mount, so the cases below use the pointers
  // unchecked.
  if (!mounted && !free) cameraMode = CameraMode::TPS;

  switch (cameraMode) {
    case CameraMode::FPS:
      Mount(hoodCam->transform);
      targetFieldOfView = hoodCameraFOV;
      hoodCam->FixShake();
      break;
    case CameraMode::WHEEL:
      Mount(wheelCam->transform);
      targetFieldOfView = wheelCameraFOV;
      break;
    case CameraMode::FIXED:
      Mount(fixedCam->transform);
      targetFieldOfView = 60;
      fixedCam->canTrackNow = true;
      break;
    case CameraMode::CINEMATIC:
      Mount(cinematicCam->pivot ? cinematicCam->pivot->transform : cinematicCam->transform);
      targetFieldOfView = 30;
      break;
    case CameraMode::TOP:
      transform->SetParent(nullptr);
      targetFieldOfView = minimumOrtSize;
      if (playerCar) {
        Vector3 car = playerCar->transform->Position();
        targetPosition = car + playerCar->transform->Forward() * distanceOffset;
        // Starts the top view at the car and restarts the easing history with it, so that TopView
        // does not ease in from the place of the previous view.
        transform->SetPosition(car);
        lastFollowerPosition = car;
        lastTargetPosition = targetPosition;
      }
      break;
    case CameraMode::TPS:
      transform->SetParent(nullptr);
      targetFieldOfView = TPSMaximumFOV;
      break;
  }
}

void KVR_CameraRig::Update() {
  // A rig that is switched off also stops taking over a target and easing speed and field of view.
  if (!isRendering) {
    SetCameraShown(false);
    return;
  }
  SetCameraShown(true);
  if (!playerCar || !playerRigid) {
    TakeOverTarget();
    return;
  }
  float dt = Time::DeltaTime();
  playerSpeed = math::Lerp(playerSpeed, playerCar->GetSpeed(), dt * 5);
  playerVelocity = playerCar->transform->InverseTransformDirection(playerRigid->Velocity());
  // In a 0.02 s frame the share is 0.1: a field of view of 60 heading for 70 becomes 61.
  if (thisCam) thisCam->fieldOfView = math::Lerp(thisCam->fieldOfView, targetFieldOfView, dt * 5);
}

void KVR_CameraRig::SetCameraShown(bool shown) {
  if (!thisCam) return;
  // A camera on the rig's own object is switched alone: the rig has to keep running.
  if (thisCam->gameObject == gameObject) {
    if (thisCam->IsEnabled() != shown) thisCam->SetEnabled(shown);
  } else if (thisCam->gameObject->ActiveSelf() != shown) {
    thisCam->gameObject->SetActive(shown);
  }
}

void KVR_CameraRig::LateUpdate() {
  // With nothing to follow, FinishLateFrame is skipped too, so the camera key and the automatic
  // timer rest.
  if (!Following()) return;
  switch (cameraMode) {
    case CameraMode::TPS:
      ChaseView();
      break;
    case CameraMode::FPS:
      HoodView();
      break;
    case CameraMode::WHEEL:
      WheelView();
      break;
    case CameraMode::FIXED:
      FixedView();
      break;
    case CameraMode::CINEMATIC:
      CinematicView();
      break;
    case CameraMode::TOP:
      TopModeView();
      break;
  }
  FinishLateFrame();
}

void KVR_CameraRig::TopView(float minimumRate, float rateScale) {
  Transform* car = playerCar->transform;
  // Looks ahead by the offset worked out in the previous frame; the new one is set just below.
  targetPosition = car->Position() + car->Forward() * distanceOffset;
  float speed = std::fabs(playerSpeed);
  // At 50 km/h with the default limits this gives an offset of 5 m and, below, a size of 15.
  distanceOffset = math::Lerp(0, maximumZDistanceOffset, speed / 100);
  float size = math::Lerp(minimumOrtSize, maximumOrtSize, speed / 100);
  targetFieldOfView = size;
  if (thisCam) {
    thisCam->orthographic = useOrthoForTopCamera;
    thisCam->orthographicSize = size;
  }
  // The minimum keeps the rig closing in on a standing car, because SmoothApproach gives nothing
  // for a zero rate. With the default arguments the rate is 0.5 at a standstill and 30 at 30 km/h.
  float rate = std::max(minimumRate, speed * rateScale);
  if (auto p = camera::SmoothApproach(lastFollowerPosition, lastTargetPosition, targetPosition, rate,
                                      Time::DeltaTime(), Time::TimeScale()))
    transform->SetPosition(*p);
  transform->SetEulerAngles(topCameraAngle);
  // Read back from the transform, so that after a frame without a result the next step starts from
  // where the rig really is.
  lastFollowerPosition = transform->Position();
  lastTargetPosition = targetPosition;
  if (pivot && pivot != gameObject) pivot->transform->SetLocalPosition(Vector3(0, 0, -topCameraDistance));
}

void KVR_CameraRig::FixedView() {
  // The rig is a child of the fixed camera, so a parent of that camera would carry both along;
  // detached, they stay in the scene.
  if (fixedCam && fixedCam->transform->Parent()) fixedCam->transform->SetParent(nullptr);
}

void KVR_CameraRig::CinematicView() {
  if (!cinematicCam) return;
  if (cinematicCam->transform->Parent()) cinematicCam->transform->SetParent(nullptr);
  targetFieldOfView = cinematicCam->targetFOV;
  // Writes the mode alone. FinishLateFrame runs right after, sees the change and detaches the rig,
  // while cameraSwitchCount keeps its place in the cycle.
  if (useOcclusion && BlockedByScenery()) cameraMode = CameraMode::TPS;
}

void KVR_CameraRig::FinishLateFrame() {
  if (cameraMode != lastCameraMode) ResetView();
  // Taken after ResetView, which may itself have fallen back to the chase view; that fallback must
  // not count as another change.
  lastCameraMode = cameraMode;
  // Counts even while the automatic cycle is off, and a change by key does not restart it.
  autoChangeCameraTimer += Time::DeltaTime();
  if (KeyBindings::Instance().Pressed(KeyBindings::Action::CAMERA)) ChangeCamera();
  if (useAutoChangeCamera && autoChangeCameraTimer > AUTO_CHANGE_PERIOD) {
    autoChangeCameraTimer = 0;
    ChangeCamera();
  }
}

bool KVR_CameraRig::Following() const {
  return playerCar && playerRigid && playerCar->gameObject->ActiveInHierarchy();
}

bool KVR_CameraRig::PlacesChaseEveryFrame() const {
  return Engine::Current()->DrawsFrames() || transform->Parent();
}

std::optional<RaycastHit> KVR_CameraRig::Obstacle(LayerMask mask) const {
  return SolidRaycast::Between(playerCar->transform->Position(), transform->Position(), playerCar->transform,
                               mask);
}

bool KVR_CameraRig::BlockedByScenery() const {
  LayerMask mask = LayerMask::All();
  int vehicleLayer = Layers::NameToLayer(KVR_Settings::Instance().vehicleLayer);
  // Clears the vehicle layer's bit, for instance 1u << 8 = 256 for layer 8. A negative index must
  // not reach the shift, so then the mask keeps all layers.
  if (vehicleLayer >= 0) mask = LayerMask(mask.value & ~(1u << vehicleLayer));
  return Obstacle(mask).has_value();
}

}  // namespace pv
