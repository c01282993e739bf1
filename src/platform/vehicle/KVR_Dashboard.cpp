/*
 * Merges the on-screen controls into one car input. Read raises the pedal values, offers one
 * source of steering and passes on the gear clicks gathered since the last call. The dashboard
 * enabled last is the current one, and PlayerCarInput looks it up on each read.
 */
#include "platform/vehicle/KVR_Dashboard.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/vehicle/KVR_Settings.h"
#include "platform/vehicle/KVR_SteeringWheel.h"
#include "platform/vehicle/KVR_UIController.h"

namespace pv {
namespace {
KVR_Dashboard* current = nullptr;

// A missing or disabled button counts as 0, so a dashboard may leave controls unset.
float Value(const KVR_UIController* c) {
  return c && c->IsActiveAndEnabled() ? c->input : 0.0f;
}
}  // namespace

std::function<void()> KVR_Dashboard::onChangeCamera;

Vector2 Accelerometer::Tilt() {
  Vector2 t = Input::GetVirtualAxis("Accelerometer");
  return {math::Clamp(t.x, -1, 1), math::Clamp(t.y, -1, 1)};
}

KVR_Dashboard* KVR_Dashboard::Current() {
  return current;
}

void KVR_Dashboard::OnEnable() {
  current = this;
}

void KVR_Dashboard::OnDisable() {
  // Another dashboard may have been enabled since; it must stay current.
  if (current == this) current = nullptr;
  requests = CarInput{};
}

void KVR_Dashboard::OnChangeCameraClicked() {
  if (onChangeCamera) onChangeCamera();
}

void KVR_Dashboard::Read(CarInput& out) {
  const KVR_Settings& s = KVR_Settings::Instance();
  out.throttle = std::max(out.throttle, Value(gasPedal));
  out.brake = std::max(out.brake, Value(brakePedal));
  out.handbrake = std::max(out.handbrake, Value(handbrakeButton));
  if (s.useAccelerometerForSteering) {
    // At the default sensitivity of 1.5 a tilt of 0.5 steers 0.75, and full lock comes at about
    // 0.67.
    out.TakeSteering(math::Clamp(Accelerometer::Tilt().x * s.accelerometerSensitivity, -1, 1));
  } else if (s.useSteeringWheelForSteering) {
    if (steeringWheel && steeringWheel->IsActiveAndEnabled()) out.TakeSteering(steeringWheel->input);
  } else if (s.useJoystickForSteering) {
    out.TakeSteering(math::Clamp(Input::GetVirtualAxis("LeftJoystick").x, -1, 1));
  } else {
    out.TakeSteering(Value(rightArrow) - Value(leftArrow));
  }
  out.AddGearRequests(requests);
  // Cleared so that one click is not handed over again at the next read.
  requests = CarInput{};
}

}  // namespace pv
