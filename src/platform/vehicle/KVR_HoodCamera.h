#pragma once
// The hood camera mount: a child of the car where the chase camera sits in its hood view.
// FixShake puts the mount back to the pose it was made with, steadying a view that was knocked.
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace pv {

class KVR_HoodCamera : public Component {
 public:
  void Awake() override {
    restPosition = transform->LocalPosition();
    restRotation = transform->LocalRotation();
  }
  void FixShake() {
    transform->SetLocalPosition(restPosition);
    transform->SetLocalRotation(restRotation);
  }

 private:
  Vector3 restPosition{0};
  Quaternion restRotation{1, 0, 0, 0};
};

}  // namespace pv
