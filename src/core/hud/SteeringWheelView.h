#pragma once
// Keeps the on-screen steering wheel where the interface draws it: the wheel's pressable circle
// follows its object's rectangle, and a knob on the rim shows the turned angle.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class KVR_SteeringWheel;
class RectTransform;

class SteeringWheelView : public Component {
 public:
  Ref<KVR_SteeringWheel> wheel;  // on the same object when not set
  Ref<RectTransform> knob;       // moved round the rim, canvas pixels from the centre
  float knobRadius = 100;        // canvas pixels

  void LateUpdate() override;
};

}  // namespace pv
