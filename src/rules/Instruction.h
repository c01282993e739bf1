#pragma once
// A route instruction: the trigger volume over an intersection, with a sign naming the way the
// driver must take. InstructionDetect on the player's car judges the pass.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "rules/Intersection.h"

namespace pv {

class Instruction : public Component {
 public:
  static constexpr const char* TAG = "Direction";

  bool blinkersOnly = false;                                  // judge the blinker only, never the way taken
  Intersection::Gate gate = Intersection::GATE0;              // side at which the sign stands (authoring)
  Intersection::Direction direction = Intersection::FORWARD;  // LEFT, FORWARD or RIGHT
  // The three arrow pictures of the sign.
  Ref<GameObject> forward;
  Ref<GameObject> left;
  Ref<GameObject> right;

  void Awake() override;
  // Authoring: moves the child "Sprite" onto the child "G<gate>" and shows only the arrow of
  // `direction`.
  void EditorApply();
};

}  // namespace pv
