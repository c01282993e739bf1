#pragma once
// A waypoint path: the path object's children are its waypoints, in child order. Two followers are
// on the same path when their paths' `id` are equal.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class WaypointInfo;

class PathController : public Component {
 public:
  int32_t id = 0;
  bool isInverted = false;               // driven in descending waypoint order
  std::vector<Ref<WaypointInfo>> nodes;  // the waypoints in path order (scene value)
  int32_t nodeCount = 0;                 // number of waypoints, set from `nodes`

  // A path whose scene gives no `nodes` takes its children (see Init), so that a scene may list
  // the waypoints only once, as children.
  void Awake() override;
  // Authoring step: one WaypointInfo per child, in child order (children without one get one).
  void Init();

  // World position of waypoint `index`; an index outside the path wraps around, and a path
  // without waypoints answers its own position.
  Vector3 GetNodePos(int index) const;
  // The waypoint at `index` (wrapped), or null on a path without waypoints.
  WaypointInfo* GetNode(int index) const;
  // The curved walk's next target: one waypoint on in path order (back on an inverted path),
  // looping at the ends; the reach becomes 0.3 of the coming segment's squared length.
  void NextTarget(int& currentPoint, int& currentPointNoMod, float& actualReachDistance) const;
};

}  // namespace pv
