#pragma once
// The finish volume of a lesson: the drive completes once the player's car is inside and slower
// than FINISH_SPEED, whether it stopped there at once or braked to a stop inside.
#include "platform/scene/Component.h"

namespace pv {

class LevelFinish : public Component {
 public:
  static constexpr const char* TAG = "level_finish";
  static constexpr float FINISH_SPEED = 5.0f;  // km/h

  bool isCompleted = false;  // the finish has fired

  void Awake() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;

 private:
  void Check(Collider* other);
};

}  // namespace pv
