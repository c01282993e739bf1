#include "cameras/SmoothCamera.h"

#include "cameras/InputTouchpad.h"
#include "platform/scene/GameObject.h"

namespace pv {

void SmoothCamera::LateUpdate() {
  if (!target) return;
  _targetPosition = target->transform->Position();
  if (InputTouchpad::IsPressedDown) {
    xAxis = InputTouchpad::HorizontalDelta * inputSensitivity;
    yAxis = -InputTouchpad::VerticalDelta * inputSensitivity;
    Vector3 e = transform->EulerAngles();
    transform->SetEulerAngles(Vector3(e.x + yAxis, e.y + xAxis, 0));
  } else if (initialized) {
    transform->LookAt(_targetPosition);
  }
  if (!initialized) {
    Initialize();
    initialized = true;
  }
  transform->SetPosition(_targetPosition + transform->Rotation() * Vector3(0, 0, -distance));
}

void SmoothCamera::Initialize() {
  _targetPosition = target->transform->Position();
  // Adds the quaternion's parts as degrees: a nudge of at most one degree; the point is the roll.
  Quaternion q = transform->Rotation();
  Vector3 e = transform->EulerAngles();
  transform->SetEulerAngles(Vector3(e.x + q.x, e.y + q.y, 0));
  distance = math::Magnitude(offset) + 2;
}

}  // namespace pv
