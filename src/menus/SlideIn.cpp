/*
 * Moves a panel in a straight line at constant speed, restarting from `startPosition` whenever it
 * is enabled.
 */
#include "menus/SlideIn.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace pv {

void SlideIn::Place(Vector2 at) {
  if (auto* rect = gameObject->GetComponent<RectTransform>()) rect->anchoredPosition = at;
}

void SlideIn::OnEnable() {
  Place(startPosition);
  timer = 0;
  isWorking = true;
}

void SlideIn::Update() {
  if (!isWorking) return;
  timer += Time::DeltaTime();
  if (timer < delayTime) return;
  // A zero duration jumps straight to the end instead of dividing by zero.
  const float t = targetTime > 0 ? std::clamp((timer - delayTime) / targetTime, 0.0f, 1.0f) : 1.0f;
  const Vector2 at = startPosition + (endPosition - startPosition) * t;
  const Vector2 left = endPosition - at;
  // Compares squared distance, so the panel snaps into place within about 0.45 pixels.
  if (left.x * left.x + left.y * left.y < 0.2f) {
    Place(endPosition);
    isWorking = false;
    return;
  }
  Place(at);
}

}  // namespace pv
