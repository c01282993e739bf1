/*
 * Tags its object on waking, so scenes need not set the tag.
 */
#include "traffic/TrafficSlowDown.h"

#include "platform/scene/GameObject.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

void TrafficSlowDown::Awake() {
  gameObject->tag = TrafficVehicleController::TAG_SLOWDOWN;
}

}  // namespace pv
