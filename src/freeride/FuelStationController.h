#pragma once
// A fuel station's refuel area: it tags itself "RefuelMark", which the tank and the gas can look
// for, and hides itself outside free ride.
#include "platform/scene/Component.h"

namespace pv {

class FuelStationController : public Component {
 public:
  static constexpr const char* TAG = "RefuelMark";
  void Awake() override;
};

}  // namespace pv
