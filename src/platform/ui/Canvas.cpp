/*
 * Computes a canvas's scale for a screen size and keeps the list of enabled canvases up to date.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> live;
  return live;
}
}  // namespace

float Canvas::ScaleFactor(Vector2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  float t = math::Clamp01(matchWidthOrHeight);
  // Mixing the logarithms: 2560x720 against 1280x720 gives w = 1 and h = 0, so a match of 0.5
  // scales by 2^0.5, about 1.41.
  return std::exp2(w + (h - w) * t);
}

void Canvas::OnEnable() {
  Live().push_back(this);
}

void Canvas::OnDisable() {
  auto& l = Live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<Canvas*>& Canvas::All() {
  return Live();
}

}  // namespace pv
