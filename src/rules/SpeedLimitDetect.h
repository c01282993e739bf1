#pragma once
// The speed-limit rule: the limit in force changes at speed-limit volumes and is shown on the HUD
// sign; every 3 s of game time (first 3 s after start) a speed above limit + 10 km/h costs
// SCORE_SPEEDLIMIT. Leaving a volume changes nothing.
#include "platform/scene/Component.h"

namespace pv {

class SpeedLimitDetect : public Component {
 public:
  static constexpr float TOLERANCE = 10.0f;         // km/h above the limit that still pass
  static constexpr float CHECK_INTERVAL = 3.0f;     // seconds of game time
  static constexpr float MAX_SHOWN_LIMIT = 200.0f;  // km/h; higher limits hide the sign

  float speedLimit = 30.0f;  // km/h, the limit in force

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider* other) override;

  // Shows the limit on the HUD sign, or hides the sign above MAX_SHOWN_LIMIT.
  void UpdateSpeedLimit();
  // One check of the car's speed against the limit.
  void CheckSpeedLimit();
};

}  // namespace pv
