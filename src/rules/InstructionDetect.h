#pragma once
// Judges the player's pass through route-instruction volumes: notes the entry gate and the first
// blinker seen inside, and on leaving through another gate rewards the instructed way (or fails
// the lesson for any other), then rewards or penalises the blinker for a turn.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "rules/Intersection.h"

namespace pv {

class BlinkerController;
class Instruction;

class InstructionDetect : public Component {
 public:
  Intersection::Gate enter = Intersection::GATE0;
  Intersection::Gate exit = Intersection::GATE0;
  Vector3 enterGatePosition{0};
  Vector3 exitGatePosition{0};
  Ref<Instruction> instruction;                                 // of the volume entered; cleared once judged
  Intersection::Direction usedBlinker = Intersection::FORWARD;  // FORWARD = none seen
  bool enterDone = false;
  // Blinker switch of the car; found on the car in Start when not set.
  Ref<BlinkerController> blinkers;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // The blinker as a direction: LEFT, RIGHT, or FORWARD when off.
  Intersection::Direction GetActiveBlinker() const;

 private:
  Ref<GameObject> entered;  // the volume whose entry is recorded
};

}  // namespace pv
