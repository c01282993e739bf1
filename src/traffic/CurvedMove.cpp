/*
 * Moves a follower one step towards a target on a curve, by turning part of the way and walking
 * along its forward direction. Callers get back the squared distance from before the step.
 */
#include "traffic/CurvedMove.h"

#include "platform/scene/Transform.h"

namespace pv {

Quaternion CurvedMove::LookAlong(const Vector3& d, const Quaternion& current) {
  // The limit is on the squared length, so it means a distance of 0.000001.
  return math::SqrMagnitude(d) > 1e-12f ? math::LookRotation(d) : current;
}

CurvedMove CurvedMove::Step(Transform& transform, const Vector3& target, float speed, float dt,
                            float turnFraction, bool turnFirst) {
  const Vector3 position = transform.Position();
  const Vector3 d = target - position;
  const Quaternion current = transform.Rotation();
  const Quaternion turned = glm::slerp(current, LookAlong(d, current), math::Clamp01(turnFraction));
  // How well the follower pointed at the target before this step sets the pace.
  const float alignment = glm::dot(math::Normalized(d), current * math::FORWARD);
  const Vector3 forward = (turnFirst ? turned : current) * math::FORWARD;
  // At speed 10, dt 0.02 and a target 60 degrees off, alignment is 0.5 and the step is 0.1 instead
  // of 0.2. At 90 degrees the follower only turns.
  transform.SetPositionAndRotation(position + forward * (dt * speed * alignment), turned);
  return CurvedMove{math::SqrMagnitude(d)};
}

}  // namespace pv
