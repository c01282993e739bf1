/*
 * Rewards or penalises the car's conduct at a stop sign. A front entry sets shouldStop, Update
 * pays the reward and clears it once the car is slow enough, and OnTriggerExit charges the penalty
 * if it is still set. That flag is the debt the three methods share.
 */
#include "rules/StopDetect.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "rules/DrivenVehicle.h"
#include "rules/RuleSupport.h"
#include "rules/Score.h"
#include "rules/StopController.h"

namespace pv {

void StopDetect::Awake() {
  rules::RemoveInFreeRide(this);
}

bool StopDetect::IsFrontalEnter(const Collider& collider, const Vector3& position) {
  return StopController::IsFrontalEnter(*collider.transform, position);
}

void StopDetect::OnTriggerEnter(Collider* other) {
  if (!other->gameObject->CompareTag(TAG_STOP)) return;
  const Vector3 p = other->ClosestPointOnBounds(transform->Position());
  if (IsFrontalEnter(*other, p)) {
    stopCollider = other;
    shouldStop = true;
  } else {
    shouldStop = false;
  }
}

void StopDetect::Update() {
  if (!shouldStop) return;
  const DrivenVehicle* car = DrivenVehicle::Of(*gameObject);
  if (!car || car->CurrentSpeedKmh() >= STOP_SPEED) return;
  rules::Push(STOP_REWARD, LANG::Key::STOP_ON_SIGN);
  // Must be cleared before the collider is disabled below, or the resulting exit would charge
  // SCORE_STOP on top of the reward.
  shouldStop = false;
  // Disabling ends the overlap at once (an exit with nothing owed), and the sign stays silent
  // for the rest of the drive.
  if (Collider* sign = stopCollider) {
    // The local pointer keeps the sign reachable once the member is cleared.
    stopCollider = nullptr;
    sign->SetEnabled(false);
  }
}

void StopDetect::OnTriggerExit(Collider* other) {
  if (!other->gameObject->CompareTag(TAG_STOP)) return;
  if (shouldStop) rules::Push(-Score::SCORE_STOP, LANG::Key::NOT_STOPPING_ON_SIGN);
  shouldStop = false;
  if (other == stopCollider) stopCollider = nullptr;
}

}  // namespace pv
