#pragma once
// Keeps the on-screen steering wheel where the interface draws it: the wheel's pressable circle
// follows its object's rectangle, and a knob on the rim shows the turned angle.
#include "platform/scene/Component.h"

namespace pv {

class KVR_SteeringWheel;
class RectTransform;

class SteeringWheelView : public Component {
 public:
  KVR_SteeringWheel* wheel = nullptr;  // on the same object when not set
  RectTransform* knob = nullptr;       // moved round the rim, canvas pixels from the centre
  float knobRadius = 100;              // canvas pixels

  void LateUpdate() override;
};

}  // namespace pv
