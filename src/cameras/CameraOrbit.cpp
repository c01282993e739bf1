/*
 * Holds a yaw, a pitch and a distance measured once in Start, and in each late frame lets either a
 * one-finger drag or the idle drift change the angles. Both ways end in UpdatePosition, which sets
 * the rotation at once but only eases the position.
 */
#include "cameras/CameraOrbit.h"

#include "cameras/CameraMath.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

namespace pv {

CameraOrbit* CameraOrbit::Instance = nullptr;

void CameraOrbit::Awake() {
  Instance = this;
}

void CameraOrbit::OnDestroy() {
  // A camera that woke later may already have taken Instance; its entry must stay.
  if (Instance == this) Instance = nullptr;
}

void CameraOrbit::Start() {
  if (!target) {
    Log::Error("camera", "Camera target not defined");
    return;
  }
  Vector3 e = transform->EulerAngles();
  x = e.y;
  // A camera tilted up reads as a small negative pitch, not as one near 360.
  y = camera::Signed(e.x);
  distance = math::Distance(transform->Position(), target->transform->Position());
  ready = true;
}

void CameraOrbit::LateUpdate() {
  if (!ready || !target) return;
  userInteracting = TouchStep();
  if (!userInteracting && idleOrbitEnabled) IdleOrbit();
}

void CameraOrbit::IdleOrbit() {
  if (!target) return;
  x -= IDLE_SPEED * Time::DeltaTime();
  UpdatePosition();
}

bool CameraOrbit::TouchStep() {
  if (Input::TouchCount() != 1) return false;
  Input::Touch touch = Input::GetTouch(0);
  if (touch.phase != Input::TouchPhase::MOVED) return false;
  if (EventSystem* ui = EventSystem::Current(); ui && ui->Raycast(touch.position)) return false;
  // With xSpeed 120, a drag of 10 pixels turns the orbit by 10 * 120 * 0.02 = 24 degrees.
  x += touch.deltaPosition.x * xSpeed * 0.02f;
  y = camera::ClampAngle(y - touch.deltaPosition.y * ySpeed * 0.02f, yMinLimit, yMaxLimit);
  UpdatePosition();
  return true;
}

void CameraOrbit::UpdatePosition() {
  Quaternion rotation = math::Euler(y, x, 0);
  transform->SetRotation(rotation);
  Vector3 orbitPoint = target->transform->Position() + rotation * Vector3(0, 0, -distance);
  // At cameraSpeed 1 a 0.02 s frame covers 2% of the remaining way.
  transform->SetPosition(math::Lerp(transform->Position(), orbitPoint, cameraSpeed * Time::DeltaTime()));
}

}  // namespace pv
