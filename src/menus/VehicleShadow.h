#pragma once
// On a car model's blob-shadow node: hands the node to the scene's shadow projector and leaves the
// car, so the shadow no longer rides along with the body. Where no projector is (the garage), the
// shadow stays on the car.
#include "platform/scene/Component.h"

namespace pv {

class VehicleShadow : public Component {
 public:
  void Start() override;
};

}  // namespace pv
