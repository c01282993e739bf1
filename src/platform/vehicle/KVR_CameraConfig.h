#pragma once
// Per-car chase view: how far behind and how high above the car the chase camera rides.
#include "platform/scene/Component.h"

namespace pv {

class KVR_CameraConfig : public Component {
 public:
  float distance = 6;  // m
  float height = 2;    // m
};

}  // namespace pv
