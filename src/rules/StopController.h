#pragma once
// Marks a stop-sign volume. Its object is tagged "stop"; its forward axis (+z) points towards the
// traffic that must stop. No behaviour of its own.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class StopController : public Component {
 public:
  static constexpr const char* TAG = "stop";
  void Awake() override;
  // True when `position` (world) lies in the volume's +z half, the side of the traffic that stops.
  static bool IsFrontalEnter(const Transform& volume, const Vector3& position);
};

}  // namespace pv
