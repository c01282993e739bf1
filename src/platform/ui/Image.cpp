/*
 * Keeps the fill within 0..1: 1.5 becomes 1, but infinity is dropped.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace pv {

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) return;
  fillAmount = math::Clamp01(amount);
}

}  // namespace pv
