/*
 * Tags route instructions so the detector can recognise them, and lays out their signs for
 * authoring.
 */
#include "rules/Instruction.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace pv {

void Instruction::Awake() {
  gameObject->tag = TAG;
}

void Instruction::EditorApply() {
  Transform* sprite = transform->Find("Sprite");
  // A gate of value 2 looks for the child "G2". If a child is missing only the move is skipped;
  // the arrows are still set.
  Transform* anchor = transform->Find("G" + std::to_string(static_cast<int>(gate)));
  if (sprite && anchor) {
    sprite->SetPositionAndRotation(anchor->Position(), anchor->Rotation());
  } else {
    Log::Warningf("rules", gameObject->name, ": instruction sign needs children Sprite and G0..G3");
  }
  if (forward) forward->SetActive(direction == Intersection::FORWARD);
  if (left) left->SetActive(direction == Intersection::LEFT);
  if (right) right->SetActive(direction == Intersection::RIGHT);
}

}  // namespace pv
