/*
 * Tags its object on waking, the mark the tank's and can's triggers compare.
 */
#include "freeride/FuelStationController.h"

#include "platform/scene/GameObject.h"
#include "rules/RuleSupport.h"

namespace pv {

void FuelStationController::Awake() {
  gameObject->tag = TAG;
  if (!rules::InFreeRide()) gameObject->SetActive(false);
}

}  // namespace pv
