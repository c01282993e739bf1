/*
 * Drives an object through a scripted motion a frame at a time, with two flags recording the
 * phases already finished.
 */
#include "menus/Presentation.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace pv {

void Presentation::Update() {
  if (stopped) return;
  Transform* t = transform;
  // Serves both legs: after the half turn the object's left points the other way.
  auto moveLeft = [&] { t->Translate(-t->Right() * (SPEED * Time::DeltaTime()), true); };
  if (!turned) {
    if (t->Position().x < TURN_X) {
      moveLeft();
      return;
    }
    t->Rotate({0, 180, 0}, true);
    turned = true;
  }
  if (t->Position().x > STOP_X) {
    moveLeft();
    return;
  }
  t->Rotate({0, -90, 0}, true);
  stopped = true;
}

}  // namespace pv
