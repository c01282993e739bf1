/*
 * Turns the readings of the three sensors into two results per frame: the follower's speed and
 * whether it is active. Each check writes a verdict of its own and Update joins them last, so one
 * check cannot release a hold set by another.
 */
#include "traffic/TrafficVehicleController.h"

#include <algorithm>

#include "platform/physics/Collision.h"
#include "platform/time/Time.h"
#include "traffic/ContactTags.h"
#include "traffic/PathFollower.h"
#include "traffic/RadarBack.h"
#include "traffic/RadarBody.h"
#include "traffic/RadarFront.h"
#include "traffic/WaypointInfo.h"

namespace pv {

void TrafficVehicleController::Start() {
  gameObject->tag = TAG;
  if (!pathFollower) pathFollower = GetComponent<PathFollower>();
  if (!radarBody) radarBody = gameObject->GetComponentInChildren<RadarBody>(true);
  if (!radarFront) radarFront = gameObject->GetComponentInChildren<RadarFront>(true);
  if (!radarBack) radarBack = gameObject->GetComponentInChildren<RadarBack>(true);
  // The vehicle's own speed stands in as the first limit. A slowdown speed of -1 means no zone, as
  // ApplySpeedLimits only heeds values above 0.
  if (radarBody) {
    radarBody->activeSpeedLimit = pathFollower ? PathFollower::ToKVRSpeed(pathFollower->speed) : 0;
    radarBody->semaphoreRed = false;
    radarBody->slowDownSpeed = -1;
  }
}

void TrafficVehicleController::Update() {
  if (!pathFollower) return;
  if (crashed) {
    pathFollower->SetActive(false);
    return;
  }
  const float dt = Time::DeltaTime();
  if (radarBody) radarBody->UpdateSemaphore();
  semaphoreClear = !(radarBody && radarBody->semaphoreRed);
  CheckStopLine(dt);
  ApplySpeedLimits();
  CheckTrafficAhead(dt);
  ApplyWaypointSpeed();
  pathFollower->SetActive(semaphoreClear && trafficClear && stopClear);
}

// The timer is compared before it grows: with frames of 0.5 s it holds for five frames and
// releases on the sixth. Clearing the detection flag keeps the same line from holding the vehicle
// again.
void TrafficVehicleController::CheckStopLine(float dt) {
  stopClear = true;
  if (!radarBack || !radarBack->stopIntersectionDetected) return;
  stopClear = false;
  if (_stopTimer > STOP_TIME) {
    stopClear = true;
    radarBack->stopIntersectionDetected = false;
    _stopTimer = 0;
  } else {
    _stopTimer += dt;
  }
}

void TrafficVehicleController::ApplySpeedLimits() {
  if (!radarBody) return;
  if (detectSpeedLimit && radarBody->activeSpeedLimit > 0)
    pathFollower->ChangeSpeed(PathFollower::KVRToTrafficSpeed(radarBody->activeSpeedLimit));
  // Comes second so that a zone wins over the speed limit.
  if (radarBody->slowDownSpeed > 0)
    pathFollower->ChangeSpeed(PathFollower::KVRToTrafficSpeed(radarBody->slowDownSpeed));
}

void TrafficVehicleController::CheckTrafficAhead(float dt) {
  if (!radarEnabled) return;
  if (!radarFront) {  // nothing to look ahead with: nothing seen
    trafficClear = true;
    return;
  }
  // Returns without touching trafficClear, so the hold that began the pause lasts through it,
  // including the frame in which the timer runs out.
  if (waitAndCheck) {
    _waitTimer += dt;
    if (_waitTimer > WAIT_TIME) {
      waitAndCheck = false;
      _waitTimer = 0;
    }
    return;
  }
  trafficClear = true;
  // Zero means halted traffic and a positive value is a speed to follow; a negative one changes
  // nothing.
  const float ahead = radarFront->Evaluate();
  if (ahead == 0) {
    trafficClear = false;
    waitAndCheck = true;
  } else if (ahead > 0) {
    pathFollower->speed = std::min(std::max(0.9f * ahead, minSpeedOnDetection), MAX_FOLLOW_SPEED);
  }
  if (radarFront->pedestrianDetected) {
    trafficClear = false;
    waitAndCheck = true;
  }
}

void TrafficVehicleController::ApplyWaypointSpeed() {
  const WaypointInfo* target = pathFollower->CurrentWaypoint();
  if (!target) return;
  pathFollower->speed = std::clamp(pathFollower->StartSpeed() * target->speed, MIN_SPEED, MAX_SPEED);
  // Never faster than a vehicle ahead on the same path: the gap to it does not close.
  if (radarEnabled && radarFront && radarFront->frontVehicleSpeed > 0)
    pathFollower->speed = std::min(pathFollower->speed, radarFront->frontVehicleSpeed);
}

void TrafficVehicleController::OnCollisionEnter(const Collision& collision) {
  if (traffic::IsTagged(collision.collider, traffic::TAG_PLAYER)) crashed = true;
}

}  // namespace pv
