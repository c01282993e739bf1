#pragma once
// Marks the wheel camera mount: a child of the car beside a wheel where the chase camera sits in
// its wheel view.
#include "platform/scene/Component.h"

namespace pv {

class KVR_WheelCamera : public Component {};

}  // namespace pv
