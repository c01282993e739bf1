/*
 * Keeps a camera behind and above its target: Snap jumps to the resting place, while LateUpdate
 * closes part of the gap each frame. Both do nothing without a target.
 */
#include "sandbox/SandboxFollowCamera.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace pv {

Vector3 SandboxFollowCamera::Desired() const {
  Vector3 back = target->Forward();
  back.y = 0;
  back = math::Normalized(back);
  // A target facing straight up or down has no level direction left.
  if (back == Vector3(0)) back = math::FORWARD;
  return target->Position() - back * distance + math::UP * height;
}

void SandboxFollowCamera::Start() {
  Snap();
}

void SandboxFollowCamera::Snap() {
  if (!target) return;
  transform->SetPosition(Desired());
  transform->LookAt(target->Position() + math::UP * lookHeight);
}

void SandboxFollowCamera::LateUpdate() {
  if (!target) return;
  // Exponential easing keeps the pace independent of frame rate: damping 5 and dt 0.02 close about
  // 9.5% of the gap.
  float t = 1.0f - std::exp(-damping * Time::DeltaTime());
  transform->SetPosition(glm::mix(transform->Position(), Desired(), t));
  transform->LookAt(target->Position() + math::UP * lookHeight);
}

}  // namespace pv
