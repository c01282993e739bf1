#pragma once
// The red-light rule: entering a signalled intersection through a closed gate costs
// SCORE_RED_CROSSING, judged once at the moment of entry; leaving re-arms it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "rules/Intersection.h"

namespace pv {

class SemaphoreController;

class SemaphoreDetect : public Component {
 public:
  static constexpr const char* TAG_SEMAPHORE = "Semaphore";

  Intersection::Gate enter = Intersection::GATE0;
  Vector3 enterGatePosition{0};
  Ref<SemaphoreController> semaphoreController;
  bool enterDone = false;

  void Awake() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // True when the entry gate is closed; false without a controller or for a gate outside 0..3.
  bool IsRed() const;
};

}  // namespace pv
