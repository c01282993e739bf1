#pragma once
// A checkpoint volume on the highway: the first time the player's car passes it, it scores
// SCORE_CHECKPOINT. There are none in free ride (the object removes itself when created).
#include "platform/scene/Component.h"

namespace pv {

class HighwayCheckpoint : public Component {
 public:
  void Awake() override;
  void OnTriggerEnter(Collider* other) override;
  bool IsPassed() const { return passed; }

 private:
  bool passed = false;
};

}  // namespace pv
