/*
 * Turns bound keys into presses of the on-screen buttons; the pause key tries resume, pause, then
 * pauseOnFoot, and stops at the first that takes the press.
 */
#include "core/hud/HUDKeys.h"

#include "platform/input/KeyBindings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pv {

bool HUDKeys::PressShown(Button* b) {
  // The order matters: a null button must fail before its gameObject is read.
  return b && b->gameObject->ActiveInHierarchy() && b->Press();
}

void HUDKeys::Update() {
  using A = KeyBindings::Action;
  const KeyBindings& k = KeyBindings::Instance();
  if (k.Pressed(A::BLINKER_LEFT)) PressShown(leftBlinker);
  if (k.Pressed(A::BLINKER_RIGHT)) PressShown(rightBlinker);
  if (k.Pressed(A::SEAT_BELT)) PressShown(seatBelt);
  // One key both ways: pause while driving, resume while paused.
  if (k.Pressed(A::PAUSE) && !PressShown(resume) && !PressShown(pause)) PressShown(pauseOnFoot);
}

}  // namespace pv
