#pragma once
// A computer-driven vehicle, as far as the player's rules need it: the overtaking reward marks
// it so that each vehicle rewards at most once per drive. The traffic system grows it further.
#include "platform/scene/Component.h"

namespace pv {

class TrafficVehicleController : public Component {
 public:
  static constexpr const char* TAG = "traffic_vehicle";

  bool isOvertaken = false;
};

}  // namespace pv
