#include "cameras/SmoothCamera.h"

#include "cameras/CameraMath.h"
#include "cameras/CameraOcclusion.h"
#include "cameras/InputTouchpad.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

void SmoothCamera::LateUpdate() {
  if (!target) return;
  _targetPosition = target->transform->Position();
  // The mouse (right button held) and the pad's right stick turn it like a finger on the pad.
  Vector2 look = LookInput();
  const bool turning = InputTouchpad::IsPressedDown || look != Vector2(0);
  if (turning) {
    xAxis = (InputTouchpad::HorizontalDelta + look.x) * inputSensitivity;
    yAxis = -(InputTouchpad::VerticalDelta + look.y) * inputSensitivity;
    Vector3 e = transform->EulerAngles();
    transform->SetEulerAngles(Vector3(ClampPitch(camera::Signed(e.x) + yAxis), e.y + xAxis, 0));
  } else if (initialized) {
    transform->LookAt(_targetPosition);
    // Walked towards, the leash would lift the camera over the character's head.
    Vector3 e = transform->EulerAngles();
    if (const float pitch = ClampPitch(camera::Signed(e.x)); pitch != camera::Signed(e.x))
      transform->SetEulerAngles(Vector3(pitch, e.y, 0));
  }
  if (!initialized) {
    Initialize();
    initialized = true;
  }
  const Vector3 eye = _targetPosition + transform->Rotation() * Vector3(0, 0, -distance);
  // A wall between the character and the camera pulls the camera in front of it: the view never
  // looks through a house. Tested from a metre above the feet, clear of the ground underfoot.
  transform->SetPosition(useOcclusion ? camera::PullIn(_targetPosition + math::UP * FOCUS_HEIGHT, eye,
                                                       target->transform, occlusionLayerMask)
                                      : eye);
}

float SmoothCamera::ClampPitch(float degrees) {
  return math::Clamp(degrees, MIN_PITCH, MAX_PITCH);
}

Vector2 SmoothCamera::LookInput() {
  Vector2 look(0);
  if (Input::GetMouseButton(Input::MouseButton::RIGHT)) {
    Vector2 now = Input::MousePosition();
    if (mouseHeld) look = now - lastMouse;
    lastMouse = now;
    mouseHeld = true;
  } else {
    mouseHeld = false;
  }
  if (Input::HasGamepad())
    look +=
        Vector2(Input::GamepadAxis(Input::PadAxis::RIGHT_X), Input::GamepadAxis(Input::PadAxis::RIGHT_Y)) *
        STICK_PIXELS_PER_SECOND * Time::UnscaledDeltaTime();
  return look;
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
