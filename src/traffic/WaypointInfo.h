#pragma once
// One waypoint of a path: the waypoint object's world position is the point, and the marks say
// what a traffic vehicle heading for it does.
#include "platform/scene/Component.h"

namespace pv {

class WaypointInfo : public Component {
 public:
  bool leftTurn = false;   // a traffic vehicle heading here flashes its left blinker
  bool rightTurn = false;  // the same for the right blinker
  float speed = 1;         // factor on a traffic vehicle's base speed while heading here
};

}  // namespace pv
