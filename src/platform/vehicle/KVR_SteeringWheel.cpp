/*
 * Turns pointer movement round a hub into a steering angle and its input. Each Update first reads
 * the pointer, which may press, drag or let go, and then runs the centring step, which does
 * nothing while the wheel is pressed. A touch press remembers its finger, and only that finger can
 * then drag or release the wheel in ReadPointer.
 */
#include "platform/vehicle/KVR_SteeringWheel.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace pv {

// With x as the first argument of atan2, a point straight right of the hub gives 90 and one
// straight left gives -90.
float KVR_SteeringWheel::PointerAngle(Vector2 p) const {
  // Clockwise from straight up, as the wheel turns.
  return std::atan2(p.x - center.x, p.y - center.y) * math::RAD2DEG;
}

bool KVR_SteeringWheel::OnPointerDown(Vector2 position) {
  if (glm::length(position - center) > radius) return false;
  pressed = true;
  lastPointerAngle = PointerAngle(position);
  return true;
}

void KVR_SteeringWheel::OnDrag(Vector2 position) {
  if (!pressed) return;
  // Very close to the hub the angle jumps about; ignore those moves.
  if (glm::length(position - center) < radius * 0.1f) return;
  float a = PointerAngle(position);
  // Adds up the changes between moves instead of taking the pointer's own angle, which ends at 180
  // and could not reach a limit of 270.
  angle =
      math::Clamp(angle + math::DeltaAngle(lastPointerAngle, a), -maximumSteeringAngle, maximumSteeringAngle);
  lastPointerAngle = a;
  input = maximumSteeringAngle > 0 ? angle / maximumSteeringAngle : 0.0f;
}

void KVR_SteeringWheel::OnPointerUp() {
  pressed = false;
  fingerId = -1;
}

void KVR_SteeringWheel::Release(float dt) {
  if (pressed) return;
  // At 400 degrees per second a wheel let go at 270 is centred after about 0.68 s.
  angle = math::MoveTowards(angle, 0, returnSpeed * dt);
  input = maximumSteeringAngle > 0 ? angle / maximumSteeringAngle : 0.0f;
}

void KVR_SteeringWheel::ReadPointer() {
  if (!pressed) {
    for (int i = 0; i < Input::TouchCount(); ++i) {
      Input::Touch t = Input::GetTouch(i);
      if (t.phase == Input::TouchPhase::BEGAN && OnPointerDown(t.position)) {
        fingerId = t.fingerId;
        return;
      }
    }
    if (Input::GetMouseButtonDown(Input::MouseButton::LEFT)) OnPointerDown(Input::MousePosition());
    return;
  }
  if (fingerId < 0) {
    if (Input::GetMouseButton(Input::MouseButton::LEFT))
      OnDrag(Input::MousePosition());
    else
      OnPointerUp();
    return;
  }
  bool found = false;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Input::Touch t = Input::GetTouch(i);
    if (t.fingerId != fingerId) continue;
    found = true;
    if (t.phase == Input::TouchPhase::ENDED || t.phase == Input::TouchPhase::CANCELED)
      OnPointerUp();
    else
      OnDrag(t.position);
  }
  // A finger that left the list without an end phase must let go too, or the wheel would stay
  // held.
  if (!found) OnPointerUp();
}

void KVR_SteeringWheel::Update() {
  if (readPointer) ReadPointer();
  Release(Time::DeltaTime());
}

void KVR_SteeringWheel::OnDisable() {
  OnPointerUp();
  angle = input = 0;
}

}  // namespace pv
