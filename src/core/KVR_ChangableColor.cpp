#include "core/KVR_ChangableColor.h"

#include <memory>

namespace pv {

namespace {
std::unique_ptr<KVR_ChangableColor>& Shared() {
  static std::unique_ptr<KVR_ChangableColor> list;
  return list;
}
}  // namespace

std::vector<KVR_ChangableColor::ChangableColor> KVR_ChangableColor::DefaultColors() {
  // Garage paints: a spread of common car colours; all share the plain body texture.
  return {
      {Color(0.80f, 0.05f, 0.05f), "body_plain"},  // red
      {Color(0.05f, 0.20f, 0.70f), "body_plain"},  // blue
      {Color(0.95f, 0.95f, 0.95f), "body_plain"},  // white
      {Color(0.08f, 0.08f, 0.08f), "body_plain"},  // black
      {Color(0.70f, 0.72f, 0.75f), "body_plain"},  // silver
      {Color(1.00f, 0.80f, 0.05f), "body_plain"},  // yellow
      {Color(0.10f, 0.55f, 0.15f), "body_plain"},  // green
      {Color(1.00f, 0.45f, 0.05f), "body_plain"},  // orange
      {Color(0.45f, 0.10f, 0.60f), "body_plain"},  // purple
      {Color(0.35f, 0.75f, 0.90f), "body_plain"},  // sky blue
  };
}

KVR_ChangableColor& KVR_ChangableColor::Instance() {
  auto& list = Shared();
  if (!list) {
    list = std::make_unique<KVR_ChangableColor>();
    list->colors = DefaultColors();
  }
  return *list;
}

void KVR_ChangableColor::Unload() { Shared().reset(); }

}  // namespace pv
