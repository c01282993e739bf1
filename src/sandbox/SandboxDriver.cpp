/*
 * Moves a car object without physics, in Update alone: the controls change a signed speed, then
 * speed and steering turn and shift the transform. Start keeps the pose that the R key returns to.
 * Speed is the only motion carried from one frame to the next.
 */
#include "sandbox/SandboxDriver.h"

#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace pv {

Vector2 SandboxDriver::ReadControls() {
  float throttle = Input::GetAxis("Vertical");
  float steer = Input::GetAxis("Horizontal");
  if (Input::HasGamepad()) {
    float pedal =
        Input::GamepadAxis(Input::PadAxis::TRIGGER_RIGHT) - Input::GamepadAxis(Input::PadAxis::TRIGGER_LEFT);
    // The stronger source wins and a tie keeps the earlier one; sources are not added up, and both
    // triggers pulled equally cancel out.
    if (std::fabs(pedal) > std::fabs(throttle)) throttle = pedal;
  }
  Vector2 stick = Input::GetVirtualAxis("LeftJoystick");
  if (std::fabs(stick.y) > std::fabs(throttle)) throttle = stick.y;
  if (std::fabs(stick.x) > std::fabs(steer)) steer = stick.x;
  return {math::Clamp(throttle, -1, 1), math::Clamp(steer, -1, 1)};
}

void SandboxDriver::Start() {
  startPosition = transform->Position();
  startRotation = transform->Rotation();
}

void SandboxDriver::Update() {
  float dt = Time::DeltaTime();
  if (Input::GetKeyDown(Input::Key::R)) {
    transform->SetPositionAndRotation(startPosition, startRotation);
    speed = 0;
    return;
  }
  Vector2 c = ReadControls();
  // ReadControls packs throttle into x and steering into y, the reverse of a stick's axes.
  float throttle = c.x, steer = c.y;
  bool handbrake = Input::GetKey(Input::Key::SPACE) || Input::GamepadButton(Input::PadButton::A);
  if (handbrake) {
    speed = math::MoveTowards(speed, 0, braking * 1.5f * dt);
  } else if (throttle > 0) {
    // Throttle against the direction of travel uses the braking rate: at 10 m/s, throttle -1 and
    // dt 0.02 give 10 - 12 * 0.02 = 9.76.
    speed += (speed < 0 ? braking : acceleration) * throttle * dt;
  } else if (throttle < 0) {
    speed += (speed > 0 ? braking : acceleration * 0.6f) * throttle * dt;
  } else {
    speed = math::MoveTowards(speed, 0, drag * dt);
  }
  speed = math::Clamp(speed, -maxReverse, maxSpeed);
  // Bicycle model: the turn rate follows the speed and the front wheel angle; steering gets
  // lighter at speed so the car stays drivable at the top end.
  float steerDeg = steer * maxSteerAngle / (1.0f + std::fabs(speed) / 20.0f);
  // The signed speed reverses the turn when backing up and stops it at standstill; the floor of
  // 0.5 prevents a division by zero.
  float yawRate = speed * std::tan(steerDeg * math::DEG2RAD) / std::max(wheelBase, 0.5f);
  transform->Rotate(Vector3(0, yawRate * math::RAD2DEG * dt, 0), true);
  transform->SetPosition(transform->Position() + transform->Forward() * (speed * dt));
}

}  // namespace pv
