#pragma once
// A stand-in car for the sandbox: drives its object from the keyboard (arrows or WASD), a gamepad
// (triggers and left stick) or the "LeftJoystick" virtual axis with a simple bicycle model. No
// physics; the real car controller replaces it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class SandboxDriver : public Component {
 public:
  float maxSpeed = 30.0f;       // m/s forward
  float maxReverse = 8.0f;      // m/s backward
  float acceleration = 6.0f;    // m/s2 at full throttle
  float braking = 12.0f;        // m/s2 at full brake
  float drag = 0.6f;            // m/s2 when coasting
  float maxSteerAngle = 32.0f;  // degrees at the front wheels
  float wheelBase = 2.6f;
  float speed = 0;  // current signed speed, m/s

  void Start() override;
  void Update() override;

  // Throttle (-1..1, negative brakes or reverses) and steering (-1..1, positive right) of this
  // frame from every source that is present.
  static Vector2 ReadControls();

 private:
  Vector3 startPosition{0};
  Quaternion startRotation = math::Identity();
};

}  // namespace pv
