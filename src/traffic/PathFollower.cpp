/*
 * Drives an object along a waypoint path frame by frame. StartMove picks the first target, places
 * the object and sets both running flags; Update then takes either the curved or the linear step,
 * which moves the object and advances currentPoint once the target is near. Halting clears only
 * isMoving, so target and reach survive it.
 */
#include "traffic/PathFollower.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "traffic/CurvedMove.h"
#include "traffic/PathController.h"
#include "traffic/WaypointInfo.h"

namespace pv {

void PathFollower::Awake() {
  _startSpeed = speed;
}

void PathFollower::Start() {
  if (autoStart) StartMove();
}

void PathFollower::StartMove() {
  if (!path) {
    Log::Error("traffic", "Path not set.");
    return;
  }
  const int count = path->nodeCount;
  if (count <= 0) {
    Log::Errorf("traffic", gameObject->name, ": the path has no waypoints");
    return;
  }
  // nfmod is needed because -1 % count is -1 in C++: start 0 on a path of 10 gives 9.
  // LookAtNextNode below then takes it to 7.
  if (path->isInverted) {
    currentPoint = nfmod(startPoint - 1, count);
    currentPointNoMod = startPoint - 1;
  } else if (type == Type::LINEAR) {
    // A linear path does not wrap. Starting at waypoint 4 of 5 turns round at once and targets 3;
    // max keeps the index at 0 on a path of one waypoint.
    currentPoint = startPoint + 1;
    if (currentPoint >= count) {
      isBackward = true;
      currentPoint = std::max(count - 2, 0);
    }
    currentPointNoMod = startPoint + 1;
  } else {
    currentPoint = nfmod(startPoint + 1, count);
    currentPointNoMod = startPoint + 1;
  }
  // The position has to be set first, since LookAtNextNode measures its direction from it.
  transform->SetPosition(path->GetNodePos(startPoint));
  LookAtNextNode();
  isStarted = isMoving = true;
}

void PathFollower::LookAtNextNode() {
  if (!path) return;
  // This changes the target, so each further call on an inverted path skips two more waypoints.
  if (path->isInverted) currentPoint = std::max(currentPoint - 2, 0);
  const Vector3 d = path->GetNodePos(currentPoint) - transform->Position();
  transform->SetRotation(CurvedMove::LookAlong(d, transform->Rotation()));
}

WaypointInfo* PathFollower::CurrentWaypoint() const {
  return path ? path->GetNode(currentPoint) : nullptr;
}

void PathFollower::Update() {
  if (!isStarted || !isMoving || !path || path->nodeCount <= 0) return;
  if (type == Type::LINEAR)
    StepLinear(Time::DeltaTime());
  else
    StepCurved(Time::DeltaTime());
}

void PathFollower::StepCurved(float dt) {
  const float turn = speed > 0 ? dt * rotationSpeed : 0;  // a standing follower does not turn
  const CurvedMove step =
      CurvedMove::Step(*transform, path->GetNodePos(currentPoint), speed, dt, turn, false);
  // Both sides are squared distances. The first target uses the initial 100, and NextTarget then
  // sets a reach for each later one.
  if (step.sqrDistance <= actualReachDistance)
    path->NextTarget(currentPoint, currentPointNoMod, actualReachDistance);
}

void PathFollower::StepLinear(float dt) {
  const Vector3 d = path->GetNodePos(currentPoint) - transform->Position();
  const Quaternion facing = CurvedMove::LookAlong(d, transform->Rotation());
  transform->SetPositionAndRotation(transform->Position() + facing * math::FORWARD * (dt * speed), facing);
  // d was measured before the move, so the test uses the distance at the start of the frame. A
  // squared reach of 0.5 is about 0.71 units.
  if (math::SqrMagnitude(d) > LINEAR_REACH_SQR) return;
  const int count = path->nodeCount;
  if (isBackward) {
    // Waypoint 0 has just been reached, so the way forward starts at 1. On a path of 5 the targets
    // run 3, 2, 1, 0, 1, 2; min keeps a single waypoint at 0.
    if (--currentPoint < 0) {
      currentPoint = std::min(1, count - 1);
      isBackward = false;
    }
  } else if (++currentPoint >= count) {
    isBackward = true;
    currentPoint = std::max(count - 2, 0);
  }
}

}  // namespace pv
