/*
 * Walks a pedestrian round its path with the curved step that traffic also uses. StartMove must
 * succeed before anything moves: Resume alone sets isMoving, but Update also asks for isStarted.
 * Stopping keeps the target and reach, so the walk resumes where it halted.
 */
#include "traffic/PedestrianController.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "traffic/CurvedMove.h"
#include "traffic/PathController.h"

namespace pv {

void PedestrianController::Start() {
  gameObject->tag = TAG;
  if (autoStart) StartMove();
}

void PedestrianController::StartMove() {
  if (!path) {
    Log::Error("traffic", "Path not set.");
    return;
  }
  if (path->nodeCount <= 0) {
    Log::Errorf("traffic", gameObject->name, ": the path has no waypoints");
    return;
  }
  actualSpeed = speed;
  // With start 0 on an inverted path of 10, a is -1: currentPoint wraps to 9, while
  // currentPointNoMod keeps -1.
  const int a = path->isInverted ? startPoint - 1 : startPoint + 1;
  currentPoint = nfmod(a, path->nodeCount);
  currentPointNoMod = a;
  transform->SetPosition(path->GetNodePos(startPoint));
  LookAtNextNode();
  isStarted = isMoving = true;
}

// Call it after placing the walker, as the direction is taken from its current position.
void PedestrianController::LookAtNextNode() {
  if (!path) return;
  if (path->isInverted) currentPoint = std::max(currentPoint - 2, 0);
  const Vector3 d = path->GetNodePos(currentPoint) - transform->Position();
  transform->SetRotation(CurvedMove::LookAlong(d, transform->Rotation()));
}

void PedestrianController::Update() {
  if (!isStarted || !isMoving || !path || path->nodeCount <= 0) return;
  const float dt = Time::DeltaTime();
  // The turn is not tied to speed, so a walker at speed 0 still swings round to its target.
  const CurvedMove step =
      CurvedMove::Step(*transform, path->GetNodePos(currentPoint), speed, dt, dt * rotationSpeed, true);
  if (step.sqrDistance <= actualReachDistance) {
    path->NextTarget(currentPoint, currentPointNoMod, actualReachDistance);
    // A ChangeSpeed made between waypoints shows in actualSpeed only from here on, though the step
    // itself uses speed at once.
    actualSpeed = speed;
  }
}

}  // namespace pv
