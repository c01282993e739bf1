/*
 * Records whether the latest stop-line volume was entered frontally; leaving the volume does not
 * change the result.
 */
#include "traffic/RadarBack.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "rules/StopController.h"

namespace pv {

void RadarBack::OnTriggerEnter(Collider* other) {
  if (other->gameObject->CompareTag(StopController::TAG))
    stopIntersectionDetected = StopController::IsFrontalEnter(*other->transform, transform->Position());
}

}  // namespace pv
