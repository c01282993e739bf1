#include "traffic/RadarFront.h"

#include <algorithm>
#include <cstdlib>

#include "traffic/ContactTags.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/PedestrianController.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

void RadarFront::Start() {
  if (!pathFollower) pathFollower = gameObject->GetComponentInParent<PathFollower>();
}

void RadarFront::OnDisable() {
  // No exits reach a sensor that is not live: what was inside is looked at afresh on return.
  inside.clear();
  frontVehicleSpeed = -1;
  pedestrianDetected = false;
}

bool RadarFront::InTheWay(const PathFollower& other) const {
  if (!pathFollower || !pathFollower->path || !other.path || other.path->id != pathFollower->path->id)
    return false;
  int gap = std::abs(other.GetCurrentPoint() - pathFollower->GetCurrentPoint());
  // Around a loop the last waypoint and the first are neighbours.
  if (const int count = pathFollower->path->nodeCount; gap < count) gap = std::min(gap, count - gap);
  return gap < NEAR_WAYPOINTS;
}

void RadarFront::OnTriggerEnter(Collider* other) {
  if (traffic::IsTagged(other, PedestrianController::TAG)) {
    pedestrianDetected = true;
    Invoke(
        "PedestrianClear", [this] { pedestrianDetected = false; }, PEDESTRIAN_CLEAR);
  } else if (traffic::IsTagged(other, TrafficVehicleController::TAG)) {
    PathFollower* follower = other->gameObject->GetComponentInParent<PathFollower>();
    if (follower && follower != pathFollower && InTheWay(*follower))
      inside.push_back({other, follower, !follower->IsMoving()});
  } else if (traffic::IsTagged(other, traffic::TAG_PLAYER)) {
    inside.push_back({other, nullptr, true});
  }
}

void RadarFront::OnTriggerExit(Collider* other) {
  if (traffic::IsTagged(other, PedestrianController::TAG)) pedestrianDetected = false;
  std::erase_if(inside, [other](const Contact& c) { return c.collider == other; });
}

float RadarFront::Evaluate() {
  frontVehicleSpeed = -1;
  for (const Contact& c : inside) {
    if (!c.follower || c.haltedOnEntry || !c.follower->IsMoving()) return frontVehicleSpeed = 0;
    frontVehicleSpeed =
        frontVehicleSpeed < 0 ? c.follower->speed : std::min(frontVehicleSpeed, c.follower->speed);
  }
  return frontVehicleSpeed;
}

}  // namespace pv
