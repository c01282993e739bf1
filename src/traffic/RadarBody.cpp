/*
 * Keeps what a vehicle's surroundings currently impose on it: a red gate, a speed limit and a
 * slowdown zone. Trigger entries set these values and exits clear the light and the zone, while a
 * speed limit stays until the next sign.
 */
#include "traffic/RadarBody.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "rules/Intersection.h"
#include "rules/SpeedLimit.h"
#include "traffic/SemaphoreController.h"
#include "traffic/TrafficSlowDown.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

float RadarBody::TrafficLimit(float postedKmh) {
  // A posted 60 gives 39; 40 would give 26 and is raised to 30; 250 would give 162.5 and is cut to
  // 130.
  return math::Clamp(postedKmh > LIMIT_MIN ? postedKmh * LIMIT_SHARE : postedKmh, LIMIT_MIN, LIMIT_MAX);
}

void RadarBody::OnDisable() {
  semaphore = nullptr;
  semaphoreRed = false;
  slowDownSpeed = -1;
}

void RadarBody::OnTriggerEnter(Collider* other) {
  GameObject* o = other->gameObject;
  if (o->CompareTag(SemaphoreController::TAG)) {
    // The gate is fixed by where the vehicle enters, and UpdateSemaphore later reads this same
    // gate.
    enterGate = Intersection::CalculateGateIndex(*other->transform, transform->Position());
    semaphore = o->GetComponent<SemaphoreController>();
    semaphoreRed = semaphore && !semaphore->GATE[static_cast<size_t>(enterGate)];
  } else if (o->CompareTag(SpeedLimit::TAG)) {
    if (const SpeedLimit* sign = o->GetComponent<SpeedLimit>())
      activeSpeedLimit = TrafficLimit(static_cast<float>(sign->speedLimit));
  } else if (o->CompareTag(TrafficVehicleController::TAG_SLOWDOWN)) {
    const TrafficSlowDown* zone = o->GetComponent<TrafficSlowDown>();
    // A tagged zone without the component counts as no zone.
    slowDownSpeed = zone ? zone->speed : -1;
  }
}

void RadarBody::OnTriggerExit(Collider* other) {
  GameObject* o = other->gameObject;
  if (o->CompareTag(SemaphoreController::TAG)) {
    semaphore = nullptr;
    semaphoreRed = false;
  } else if (o->CompareTag(TrafficVehicleController::TAG_SLOWDOWN)) {
    slowDownSpeed = -1;
  }
}

void RadarBody::UpdateSemaphore() {
  // This can only turn red off: once false, the first test fails until another intersection is
  // entered.
  if (semaphoreRed && semaphore) semaphoreRed = !semaphore->GATE[static_cast<size_t>(enterGate)];
}

}  // namespace pv
