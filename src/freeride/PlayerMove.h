#pragma once
// Walks the character on foot: the stick "LeftJoystick" (or the walking keys and the pad's left
// stick when the on-screen stick rests) is smoothed, turned by the follow camera's heading and
// moves the character's kinematic body each physics step, stopping at solid colliders and sliding
// along them (WalkCollision, sized from the character's capsule); the character turns to face
// where it walks.
#include "freeride/WalkCollision.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Rigidbody;
class SmoothCamera;

class PlayerMove : public Component {
 public:
  static constexpr const char* JOYSTICK = "LeftJoystick";

  float maxSpeed = 3.0f;       // units per second at full deflection
  float crouchedSpeed = 0.7f;  // units per second at full deflection while crouching
  float inputSpeed = 5.0f;     // per second, how fast the smoothed input follows the stick
  bool IsCrouching = false;
  float speed = 0;                 // units per second, smoothed
  Vector3 input{0};                // smoothed stick: x = stick x, z = stick y
  Ref<SmoothCamera> followCamera;  // found in the scene in Start when not set

  // The stick this step: the on-screen stick, else the walking keys or the pad's left stick.
  static Vector2 ReadStick();

  void Start() override;
  void FixedUpdate() override;

 private:
  Quaternion CameraRotation() const;
  Ref<Rigidbody> body;
  WalkCollision walls;
};

}  // namespace pv
