#pragma once
// Where a traffic car will be in the next seconds if it drives its path at its own pace: the
// instructor gives way by these, as a driver reads another car's line and speed. The line is the
// path's polyline from where the car stands; the car's own corner rounding is left out.
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class PathFollower;

struct TrafficForecast {
  struct Pose {
    float time = 0;  // s from now
    Vector3 position{0};
    Vector3 forward{0, 0, 1};  // unit, on the ground
  };

  // Poses every `step` seconds from now up to `horizon`, at `speed` m/s along the path.
  static std::vector<Pose> Along(const PathFollower& follower, float speed, float horizon, float step);
};

}  // namespace pv
