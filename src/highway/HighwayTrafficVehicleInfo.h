#pragma once
// On each vehicle of the highway pool: where it stands while parked (its pose when created), and
// how its waypoint counter lines up with the player's progress while it is on the road.
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class HighwayTrafficVehicleInfo : public Component {
 public:
  Vector3 parkedPosition{0};              // world position while parked
  Quaternion parkedRotation{1, 0, 0, 0};  // world rotation while parked
  int32_t lapOffset = 0;  // waypoints added to the follower's unwrapped counter to compare it with
                          // the player's unwrapped progress (whole laps of the road)

  void Awake() override;
  // Puts the vehicle back at its parked pose.
  void Park();
};

}  // namespace pv
