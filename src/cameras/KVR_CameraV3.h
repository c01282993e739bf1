#pragma once
// A plain smooth follow of the car's body part: the height eases towards `height` above it, the
// heading follows the car's yaw + 90 degrees, and the camera stands `distance` back along that
// heading (0: right above the car), looking at it. No modes; it cannot be switched off.
#include "cameras/KVR_Camera.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace pv {

class KVR_CameraV3 : public KVR_Camera {
 public:
  float height = 5;               // m above the target
  float heightDamping = 2;        // 1/s
  float rotationSnapTime = 0.3f;  // s
  float distance = 0;             // m back along the heading
  float lookAtHeight = 0;         // m above the target the camera looks at
  Ref<GameObject> pivot;          // the rig's pivot (its first child when left empty)
  Ref<Transform> target;          // the car's body part, set by SetTarget

  // Follows the vehicle's body part (the child carrying its paint, else the vehicle itself).
  void SetTarget(GameObject* vehicle) override;
  void ToggleCamera(bool) override {}
  GameObject* Pivot() const override;
  CameraMode Mode() const override { return CameraMode::TPS; }

  void LateUpdate() override;

 private:
  float yawVelocity = 0;  // degrees per second
};

}  // namespace pv
