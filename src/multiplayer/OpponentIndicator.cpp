/*
 * Lays the marker flat above the ghost at a fixed height, turned by the ghost's heading alone, so
 * its height and tilt do not show.
 */
#include "multiplayer/OpponentIndicator.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pv {

void OpponentIndicator::LateUpdate() {
  if (!opponent) return;
  const Vector3 at = opponent->transform->Position();
  const Vector3 forward = opponent->transform->Forward();
  // Forward (0, 0, 1) gives 0 degrees, (1, 0, 0) gives 90.
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  transform->SetPositionAndRotation(Vector3(at.x, INDICATOR_HEIGHT, at.z), math::Euler(90, yaw, 0));
}

}  // namespace pv
