/*
 * Turns stick, key or pad input into a walking step in each physics update. ReadStick picks the
 * source, FixedUpdate smooths it, CameraRotation supplies the heading and WalkCollision shortens
 * the step at walls before the character is moved. Speed, turning and animation all follow the
 * smoothed input, so the character eases to a halt after the stick is let go.
 */
#include "freeride/PlayerMove.h"

#include "cameras/SmoothCamera.h"
#include "freeride/AnimatorInputs.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

Vector2 PlayerMove::ReadStick() {
  Vector2 stick = Input::GetVirtualAxis(JOYSTICK);
  // A stick in use wins outright; the keys, and then the pad, are asked when what comes before
  // them reads exactly zero.
  if (stick != Vector2(0)) return stick;
  using A = KeyBindings::Action;
  const KeyBindings& keys = KeyBindings::Instance();
  stick.x = (keys.Held(A::WALK_RIGHT) ? 1.0f : 0.0f) - (keys.Held(A::WALK_LEFT) ? 1.0f : 0.0f);
  stick.y = (keys.Held(A::WALK_FORWARD) ? 1.0f : 0.0f) - (keys.Held(A::WALK_BACK) ? 1.0f : 0.0f);
  if (stick == Vector2(0) && Input::HasGamepad())
    stick = Vector2(Input::GamepadAxis(Input::PadAxis::LEFT_X), Input::GamepadAxis(Input::PadAxis::LEFT_Y));
  // Two keys at once give (1, 1), length 1.41; scaled to (0.71, 0.71) so that a diagonal is no
  // faster than a straight walk.
  if (math::Magnitude(Vector3(stick.x, stick.y, 0)) > 1) stick = glm::normalize(stick);
  return stick;
}

void PlayerMove::Start() {
  body = GetComponent<Rigidbody>();
  if (auto* capsule = GetComponent<CapsuleCollider>()) {
    walls.radius = capsule->radius;
    // The capsule's top above the feet: a centre at 0.9 and a height of 1.8 give 1.8.
    walls.height = capsule->center.y + capsule->height * 0.5f;
  }
  if (!followCamera) followCamera = GameObject::FindObjectOfType<SmoothCamera>(true);
}

Quaternion PlayerMove::CameraRotation() const {
  return followCamera ? followCamera->transform->Rotation() : transform->Rotation();
}

void PlayerMove::FixedUpdate() {
  const float dt = Time::FixedDeltaTime();
  Vector2 stick = ReadStick();
  input = math::Lerp(input, Vector3(stick.x, 0, stick.y), dt * inputSpeed);
  const float magnitude = math::Magnitude(input);
  if (magnitude > 0) {
    const Vector3 along = input / magnitude;
    speed = math::Lerp(speed, (IsCrouching ? crouchedSpeed : maxSpeed) * magnitude, dt * 20);
    // Walking keeps to the ground: only the camera's heading turns the stick.
    Quaternion q = CameraRotation();
    // Keeping y and w leaves the turn about the vertical. A camera pitched 30 degrees leaves a
    // quaternion of length 0.97, which has to be made unit again to rotate without distortion.
    q.x = 0;
    q.z = 0;
    if (glm::length(q) > 0) q = glm::normalize(q);
    Vector3 direction = q * along;
    direction.y = 0;
    // Houses, fences and cars stop the step; the rest of it slides along them.
    const Vector3 from = transform->Position();
    const Vector3 to = from + walls.Resolve(*transform, from, direction * speed * dt);
    if (body && body->isKinematic)
      body->MovePosition(to);
    else
      transform->SetPosition(to);
    if (math::Magnitude(direction) > 0) {
      Quaternion facing = glm::slerp(transform->Rotation(), math::LookRotation(glm::normalize(direction)),
                                     math::Clamp01(magnitude * 20 * dt));
      if (body && body->isKinematic)
        body->MoveRotation(facing);
      else
        transform->SetRotation(facing);
    }
  }
  AnimatorInputs::Apply(gameObject, magnitude, magnitude, magnitude, IsCrouching);
}

}  // namespace pv
