/*
 * Holds a value within two bounds that may come in either order. The normalized calls map 0 to
 * minValue and 1 to maxValue, so with 10 and 0 a value of 8 reads as 0.2.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/math/Math.h"

namespace pv {

float Slider::Constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  if (!std::isfinite(v)) return;
  float c = Constrain(v);
  // Compared after clamping, so dragging on past an end raises no further events.
  if (c == value) return;
  value = c;
  onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  if (std::isfinite(v)) value = Constrain(v);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  return math::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(minValue + (maxValue - minValue) * math::Clamp01(t));
}

void Slider::Awake() {
  value = Constrain(value);
}

}  // namespace pv
