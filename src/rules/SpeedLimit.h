#pragma once
// A speed-limit volume: from this volume on, in both directions, the limit is `speedLimit`.
#include <cstdint>

#include "platform/scene/Component.h"

namespace pv {

class SpeedLimit : public Component {
 public:
  static constexpr const char* TAG = "speed_limit";

  int32_t speedLimit = 50;  // km/h

  void Awake() override;
};

}  // namespace pv
