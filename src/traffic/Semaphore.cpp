/*
 * Shows a light state on up to three bulb sprites. Awake looks the bulbs up by child name, and
 * UpdateLights works out every colour before touching a sprite, so the stored colours hold even
 * where a bulb is absent.
 */
#include "traffic/Semaphore.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {
// Gives null when either the child or its sprite is missing.
SpriteRenderer* FindBulb(Transform* lamp, const char* name) {
  Transform* t = lamp->Find(name);
  return t ? t->gameObject->GetComponent<SpriteRenderer>() : nullptr;
}
}  // namespace

void Semaphore::Awake() {
  gameObject->tag = TAG;
  greenBulb = FindBulb(transform, "green");
  redBulb = FindBulb(transform, "red");
  yellowBulb = FindBulb(transform, "yellow");
}

void Semaphore::UpdateLights(State state) {
  isGreen = state == State::GREEN;
  greenColor = state == State::GREEN ? PURE_GREEN : black;
  redColor = state == State::RED ? red : black;
  yellowColor = state == State::YELLOW ? yellow : black;
  if (greenBulb) greenBulb->color = greenColor;
  if (redBulb) redBulb->color = redColor;
  if (yellowBulb) yellowBulb->color = yellowColor;
}

}  // namespace pv
