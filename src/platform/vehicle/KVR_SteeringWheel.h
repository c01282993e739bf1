#pragma once
// The on-screen steering wheel: pressed inside its circle and dragged round by mouse or finger,
// it turns up to `maximumSteeringAngle` either way; let go, it turns back to the centre at
// `returnSpeed`. Its input is the angle over the maximum, -1 (left) .. +1 (right).
//
// Positions are screen pixels with the origin bottom-left. The pointer handlers are for the
// interface toolkit; with `readPointer` the wheel also polls the mouse and the touches itself.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class KVR_SteeringWheel : public Component {
 public:
  Vector2 center{200, 200};          // pixels
  float radius = 150;                // pixels of the pressable circle
  float maximumSteeringAngle = 270;  // degrees either way
  float returnSpeed = 400;           // degrees per second back to the centre after release
  bool readPointer = true;

  float angle = 0;  // degrees, + = clockwise (right)
  float input = 0;  // -1..1
  bool pressed = false;

  // Returns whether the press landed on the wheel.
  bool OnPointerDown(Vector2 position);
  void OnDrag(Vector2 position);
  void OnPointerUp();
  // The centring step for dt seconds (Update runs it).
  void Release(float dt);

  void Update() override;
  void OnDisable() override;

 private:
  // Presses, drags and lets go from the mouse and the touches of this frame.
  void ReadPointer();
  float PointerAngle(Vector2 position) const;
  float lastPointerAngle = 0;
  int fingerId = -1;  // -1 = mouse
};

}  // namespace pv
