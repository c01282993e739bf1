/*
 * Charges a penalty when the car enters a signalled volume through a gate that is closed at that
 * moment. OnTriggerEnter stores the gate and the controller before it calls IsRed, which reads
 * both. enterDone then blocks further judging until OnTriggerExit clears it.
 */
#include "rules/SemaphoreDetect.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "rules/RuleSupport.h"
#include "rules/Score.h"
#include "traffic/SemaphoreController.h"

namespace pv {

void SemaphoreDetect::Awake() {
  rules::RemoveInFreeRide(this);
}

bool SemaphoreDetect::IsRed() const {
  const int g = static_cast<int>(enter);
  if (!semaphoreController || g < 0 || g > 3) return false;
  // GATE is true for an open gate, hence the negation.
  return !semaphoreController->GATE[static_cast<size_t>(g)];
}

void SemaphoreDetect::OnTriggerEnter(Collider* other) {
  if (enterDone || !other->gameObject->CompareTag(TAG_SEMAPHORE)) return;
  // The point of the volume's bounds nearest to this node stands for the place of entry.
  enterGatePosition = other->ClosestPointOnBounds(transform->Position());
  enter =
      static_cast<Intersection::Gate>(Intersection::CalculateGateIndex(*other->transform, enterGatePosition));
  semaphoreController = other->GetComponent<SemaphoreController>();
  if (IsRed()) rules::Push(-Score::SCORE_RED_CROSSING, LANG::Key::NOT_STOPPING_ON_RED);
  enterDone = true;
}

void SemaphoreDetect::OnTriggerExit(Collider* other) {
  if (!other->gameObject->CompareTag(TAG_SEMAPHORE)) return;
  enterDone = false;
  semaphoreController = nullptr;
}

}  // namespace pv
