/*
 * Tracks what stands in the sensor ahead of a vehicle and reduces it to one speed to follow.
 * Trigger events keep the contact list; Evaluate then reads the live state of each contact, so its
 * result is only as fresh as the last call. Vehicles are filtered by path when they enter, but the
 * player's car is tested against the way ahead on every query, since either may have moved.
 */
#include "traffic/RadarFront.h"

#include <algorithm>
#include <cstdlib>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Transform.h"
#include "traffic/ContactTags.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/PedestrianController.h"
#include "traffic/TrafficVehicleController.h"
#include "traffic/WayCorridor.h"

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
  // On a loop of 20, targets 1 and 19 differ by 18, but the shorter way round is 2, so that
  // vehicle counts.
  int gap = std::abs(other.GetCurrentPoint() - pathFollower->GetCurrentPoint());
  // Around a loop the last waypoint and the first are neighbours.
  if (const int count = pathFollower->path->nodeCount; gap < count) gap = std::min(gap, count - gap);
  return gap < NEAR_WAYPOINTS;
}

bool RadarFront::OnOwnWay(const Collider& body) const {
  const auto* own = GetComponent<BoxCollider>();
  // Without a follower or a box no way can be worked out, so the body counts as being in it and
  // the vehicle halts.
  if (!pathFollower || !own) return true;
  // Distance from the parent's origin to the sensor's far face: local z 3, centre 2 and length 6
  // give 3 + 2 + 3 = 8.
  const float reach = transform->LocalPosition().z + own->center.z + own->size.z * 0.5f;
  // As wide as the vehicle's body with a margin, since its body rounds the bends wider than its way.
  const auto* hull = pathFollower->GetComponent<BoxCollider>();
  // A sensor 2 wide and a hull 2.4 wide give max(1, 1.2 + 0.5) = 1.7.
  const float half = std::max(own->size.x * 0.5f, hull ? hull->size.x * 0.5f + WAY_MARGIN : 0.0f);
  const WayCorridor way = WayCorridor::Ahead(*pathFollower, reach, half, hull ? hull->size.z * 0.5f : 0.0f);
  std::vector<Vector2> footprint;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&body)) {
    const Vector3 h = box->size * 0.5f;
    // The corners go round the box in order, and TransformPoint carries its rotation, so a car
    // standing askew is tested by its real outline. Height is dropped.
    for (const Vector2 corner :
         {Vector2(h.x, h.z), Vector2(h.x, -h.z), Vector2(-h.x, -h.z), Vector2(-h.x, h.z)}) {
      const Vector3 p = body.transform->TransformPoint(box->center + Vector3(corner.x, 0, corner.y));
      footprint.emplace_back(p.x, p.z);
    }
  } else {
    // Other shapes are tested by the rectangle of their bounds, which can be larger than the body.
    const Bounds b = body.Bounds();
    const Vector3 lo = b.Min(), hi = b.Max();
    footprint = {{lo.x, lo.z}, {hi.x, lo.z}, {hi.x, hi.z}, {lo.x, hi.z}};
  }
  return way.Touches(footprint);
}

// Applies the same player test as Evaluate but leaves frontVehicleSpeed untouched.
bool RadarFront::HoldsPlayer() const {
  for (const Contact& c : inside)
    if (!c.follower && c.collider && OnOwnWay(*c.collider)) return true;
  return false;
}

void RadarFront::OnTriggerEnter(Collider* other) {
  if (traffic::IsTagged(other, PedestrianController::TAG)) {
    pedestrianDetected = true;
    // The flag also clears by timer, so it does not depend on an exit event arriving.
    Invoke(
        "PedestrianClear", [this] { pedestrianDetected = false; }, PEDESTRIAN_CLEAR);
  } else if (traffic::IsTagged(other, TrafficVehicleController::TAG)) {
    PathFollower* follower = other->gameObject->GetComponentInParent<PathFollower>();
    // The vehicle's own colliders lead back to its own follower and are left out, or it would
    // queue behind itself.
    if (follower && follower != pathFollower && InTheWay(*follower))
      inside.push_back({other, follower, !follower->IsMoving()});
  } else if (traffic::IsTagged(other, traffic::TAG_PLAYER)) {
    // The empty follower marks this contact as the player's car in Evaluate and HoldsPlayer.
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
    if (!c.follower) {
      if (c.collider && OnOwnWay(*c.collider)) return frontVehicleSpeed = 0;
      continue;
    }
    // Nothing is slower than halted, so the search can end here.
    if (c.haltedOnEntry || !c.follower->IsMoving()) return frontVehicleSpeed = 0;
    // The -1 start value must be replaced, not compared, or min would keep it. Speeds 8 and 5 give
    // 5.
    frontVehicleSpeed =
        frontVehicleSpeed < 0 ? c.follower->speed : std::min(frontVehicleSpeed, c.follower->speed);
  }
  return frontVehicleSpeed;
}

}  // namespace pv
