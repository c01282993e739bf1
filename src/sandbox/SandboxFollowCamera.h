#pragma once
// Keeps its camera behind and above a target, easing after it (the sandbox view; the chase
// camera of the game comes with the cameras).
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class SandboxFollowCamera : public Component {
 public:
  Ref<Transform> target;
  float distance = 7.5f;
  float height = 3.0f;
  float lookHeight = 1.2f;
  float damping = 5.0f;  // 1/s; higher follows tighter

  void Start() override;
  void LateUpdate() override;
  // Puts the camera at its resting place behind the target at once.
  void Snap();

 private:
  Vector3 Desired() const;
};

}  // namespace pv
