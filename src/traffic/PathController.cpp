/*
 * Builds an ordered ring of waypoints from an object's children and steps followers round it.
 * Index lookups go through GetNode, which wraps, while NextTarget changes only the indices and
 * reach its caller passes in, so one path can serve several followers at once.
 */
#include "traffic/PathController.h"

#include "platform/scene/GameObject.h"
#include "traffic/PathFollower.h"
#include "traffic/WaypointInfo.h"

namespace pv {

void PathController::Awake() {
  // nodeCount is refreshed even when the scene supplied the list, because NextTarget and the
  // followers count by it while GetNode wraps by nodes.size().
  if (nodes.empty()) Init();
  nodeCount = static_cast<int32_t>(nodes.size());
}

void PathController::Init() {
  nodes.clear();
  for (int i = 0; i < transform->ChildCount(); ++i) {
    GameObject* child = transform->GetChild(i)->gameObject;
    WaypointInfo* info = child->GetComponent<WaypointInfo>();
    nodes.push_back(info ? info : child->AddComponent<WaypointInfo>());
  }
  nodeCount = static_cast<int32_t>(nodes.size());
}

WaypointInfo* PathController::GetNode(int index) const {
  if (nodes.empty()) return nullptr;
  return nodes[static_cast<size_t>(PathFollower::nfmod(index, static_cast<int>(nodes.size())))];
}

Vector3 PathController::GetNodePos(int index) const {
  const WaypointInfo* node = GetNode(index);
  return node ? node->transform->Position() : transform->Position();
}

// currentPoint stays within the path while currentPointNoMod keeps counting: with 10 waypoints, 9
// and 9 become 0 and 10.
void PathController::NextTarget(int& currentPoint, int& currentPointNoMod, float& actualReachDistance) const {
  if (nodeCount <= 0) return;
  if (isInverted) {
    --currentPointNoMod;
    if (--currentPoint < 0) currentPoint = nodeCount - 1;
  } else {
    ++currentPointNoMod;
    if (++currentPoint >= nodeCount) currentPoint = 0;
  }
  // At target 0 the index -1 wraps to the last waypoint, giving the closing segment.
  actualReachDistance = PathFollower::CORNER_REACH *
                        math::SqrMagnitude(GetNodePos(currentPoint) - GetNodePos(currentPoint - 1));
}

}  // namespace pv
