#include "autopilot/TrafficForecast.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"

namespace pv {

std::vector<TrafficForecast::Pose> TrafficForecast::Along(const PathFollower& follower, float speed,
                                                          float horizon, float step) {
  std::vector<Pose> poses;
  const PathController* path = follower.path.Get();
  Vector3 at = follower.transform->Position();
  Vector3 forward = follower.transform->Forward();
  forward.y = 0;
  if (math::SqrMagnitude(forward) > 1e-6f) forward = math::Normalized(forward);
  poses.push_back({0, at, forward});
  if (!path || path->nodeCount < 2 || speed <= 0) return poses;
  int target = follower.GetCurrentPoint();
  const int direction = path->isInverted ? -1 : 1;
  // The car turns towards its way a fraction of the turn at a time, so its nose lags the line.
  const float turn = 1 - std::exp(-follower.rotationSpeed * step);
  float left = 0;  // metres still to go before the next pose
  for (float t = step; t <= horizon + 1e-4f; t += step) {
    left += speed * step;
    Vector3 way = forward;
    // Walks on from waypoint to waypoint; a path without length ends the walk.
    for (int guard = 0; left > 0 && guard < path->nodeCount; ++guard) {
      Vector3 to = path->GetNodePos(target) - at;
      to.y = 0;
      const float d = math::Magnitude(to);
      if (d > left) {
        way = to / d;
        at += way * left;
        left = 0;
        break;
      }
      if (d > 1e-4f) way = to / d;
      at += to;
      left -= d;
      target = PathFollower::nfmod(target + direction, path->nodeCount);
    }
    const Vector3 turned = forward + (way - forward) * turn;
    if (math::SqrMagnitude(turned) > 1e-6f) forward = math::Normalized(turned);
    poses.push_back({t, at, forward});
  }
  return poses;
}

}  // namespace pv
