#pragma once
// The body sensor of a traffic vehicle: it meets the intersection volumes with their lights, the
// speed-limit signs and the slowdown zones.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Collider;
class SemaphoreController;

class RadarBody : public Component {
 public:
  // Traffic keeps to 65% of a posted limit above 30 km/h, within 30..130 km/h.
  static constexpr float LIMIT_SHARE = 0.65f;
  static constexpr float LIMIT_MIN = 30, LIMIT_MAX = 130;  // km/h

  bool semaphoreRed = false;   // held at a red light
  float activeSpeedLimit = 0;  // km/h, the limit the vehicle keeps to; set at the vehicle's start
  float slowDownSpeed = -1;    // km/h of the slowdown zone the vehicle is in; -1 outside

  void OnDisable() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // While held at a red light, looks at the gate again: once it is open the vehicle is never held
  // again inside the same intersection.
  void UpdateSemaphore();
  // The speed traffic keeps to under a posted limit (km/h).
  static float TrafficLimit(float postedKmh);

  int EnterGate() const { return enterGate; }

 private:
  int32_t enterGate = 0;
  Ref<SemaphoreController> semaphore;
};

}  // namespace pv
