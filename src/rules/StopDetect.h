#pragma once
// The stop-sign rule: a car that enters a stop volume from the front owes a standstill inside it
// (+100, and the sign is switched off for the rest of the drive); leaving without one costs
// SCORE_STOP. Entering from behind owes nothing.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class StopDetect : public Component {
 public:
  static constexpr const char* TAG_STOP = "stop";
  static constexpr float STOP_SPEED = 1.0f;  // km/h; below it the car counts as stopped
  static constexpr int STOP_REWARD = 100;

  bool shouldStop = false;
  Ref<Collider> stopCollider;  // the volume entered from the front; cleared when it is left

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // True when `position`, in the volume's local space, has z >= 0 (the side facing the traffic).
  static bool IsFrontalEnter(const Collider& collider, const Vector3& position);
};

}  // namespace pv
