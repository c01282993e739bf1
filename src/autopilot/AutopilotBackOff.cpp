// The instructor backs away from a car that stands across its way waiting for it.
#include <algorithm>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotTuning.h"
#include "autopilot/TrafficForecast.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/KVR_CarController.h"
#include "traffic/PathFollower.h"

namespace pv {

using namespace autopilot;

bool Autopilot::BackOff() {
  Obstacle* blocker = nullptr;
  for (Obstacle& o : obstacles) {
    if (o.walker || !o.object || !o.object->ActiveInHierarchy()) continue;
    if (backingFrom) {
      if (o.object.Get() == backingFrom.Get()) blocker = &o;
      continue;
    }
    // Only a car that stands across the next metres of our way, waiting for us, is backed away from.
    if (standing < BACK_OFF_AFTER || Flat(o.velocity, Vector3(0)) > 0.3f || !InItsSensor(o)) continue;
    const Vector3 q = o.object->transform->Position(), f = o.object->transform->Forward();
    bool across = false;
    for (float a : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
      const Sighting s = Sight(q + f * (a * o.half.z), BACK_OFF_AHEAD, ownHalf.x + o.half.x + CAR_CLEARS);
      across = across || (s.ahead >= 0 && s.ahead < BACK_OFF_AHEAD);
    }
    if (across) blocker = &o;
  }
  if (!blocker) {
    if (backingFrom) backingFrom = nullptr, driveAgain = 1.0f;
    return false;
  }
  if (!backingFrom) {
    backingFrom = blocker->object;
    backStart = progress;
  }
  // Far enough, out of its sensor by a margin, or something close behind us: stand again.
  const Transform& me = *car->transform;
  bool roomBehind = true;
  for (const Obstacle& o : obstacles) {
    if (!o.object || !o.object->ActiveInHierarchy()) continue;
    const Vector3 local = me.InverseTransformPoint(o.object->transform->Position());
    if (local.z < 0 && local.z > -(ownHalf.z + o.half.z + BACK_ROOM) &&
        std::abs(local.x) < ownHalf.x + o.half.x + 0.5f)
      roomBehind = false;
  }
  // Out of the way of its sensor for the next metres of its path, so it does not stop for us again.
  bool clear = backStart - progress > 0.5f;
  if (clear && blocker->follower)
    for (const TrafficForecast::Pose& pose :
         TrafficForecast::Along(*blocker->follower, std::max(blocker->follower->speed, MIN_FORECAST_SPEED),
                                BACK_OFF_FORECAST, FORECAST_STEP))
      clear = clear && !InSensorAt(*blocker, pose.position, pose.forward) &&
              !InBodyAt(*blocker, pose.position, pose.forward);
  if (!roomBehind || backStart - progress > BACK_OFF_MAX || clear) {
    // Then it goes first: we wait where we are until it has driven on (its sensor pauses a second
    // before it looks again).
    backingFrom = nullptr;
    driveAgain = 1.0f;
    waitFor = blocker->object;
    waitFrom = blocker->object->transform->Position();
    waitLeft = LET_GO_WAIT;
    return false;
  }
  return true;
}

}  // namespace pv
