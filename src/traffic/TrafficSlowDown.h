#pragma once
// A zone (a trigger volume tagged "ai_slowdown") in which traffic keeps to `speed`.
#include "platform/scene/Component.h"

namespace pv {

class TrafficSlowDown : public Component {
 public:
  float speed = 40;  // km/h

  void Awake() override;
};

}  // namespace pv
