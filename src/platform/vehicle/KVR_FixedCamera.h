#pragma once
// A camera post standing in the scene (the chase camera's fixed view): while canTrackNow it keeps
// turned towards its target.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace pv {

class KVR_FixedCamera : public Component {
 public:
  Ref<Transform> target;
  bool canTrackNow = false;

  void LateUpdate() override {
    if (canTrackNow && target) transform->LookAt(*target);
  }
};

}  // namespace pv
