#pragma once
// The follow camera of the character on foot: it stands `distance` from the target along its view
// and trails it like a leash (each frame it turns to look at the target from where it stood, then
// steps back to `distance`). Dragging on the on-foot touch pad turns it: right raises the yaw, up
// lowers the pitch, and the roll is always taken out. The character walks relative to its heading.
// It reads the pad through InputTouchpad's statics.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class SmoothCamera : public Component {
 public:
  // Degrees of turn per pixel of touch-pad movement.
  static constexpr float inputSensitivity = 0.05f;

  Ref<GameObject> target;  // the followed object (the character on foot)
  float distance = 10;     // m from the target; |offset| + 2 from the first frame with a target
  Vector3 offset{0};       // m; its length sets the distance

  void LateUpdate() override;
  bool IsInitialized() const { return initialized; }

 private:
  void Initialize();

  float xAxis = 0;  // degrees, this frame's yaw step
  float yAxis = 0;  // degrees, this frame's pitch step
  Vector3 _targetPosition{0};
  bool initialized = false;
};

}  // namespace pv
