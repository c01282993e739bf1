/*
 * Each LateUpdate copies the laid-out rectangle into the wheel's press circle and moves the knob
 * to the wheel's angle.
 */
#include "core/hud/SteeringWheelView.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/KVR_SteeringWheel.h"

namespace pv {

void SteeringWheelView::LateUpdate() {
  if (!wheel) wheel = GetComponent<KVR_SteeringWheel>();
  auto* rt = GetComponent<RectTransform>();
  if (!wheel || !rt) return;
  const Vector4& r = rt->screenRect;  // from the last layout pass
  // A rectangle without width leaves the circle as it was.
  if (r.z > 0) {
    wheel->center = {r.x + r.z / 2, r.y + r.w / 2};
    wheel->radius = std::min(r.z, r.w) / 2;
  }
  if (knob) {
    float a = wheel->angle * math::DEG2RAD;
    // Angle 0 is the top, 90 the right.
    knob->anchoredPosition = {std::sin(a) * knobRadius, std::cos(a) * knobRadius};
  }
}

}  // namespace pv
