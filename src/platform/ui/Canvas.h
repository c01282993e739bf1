#pragma once
// Root of an interface tree. Drawing order between canvases follows sortingOrder. A screen-space
// canvas covers the whole screen and is laid out in canvas pixels: the reference resolution scaled
// to the screen by a mix of the width and the height ratios.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class Canvas : public Component {
 public:
  enum class RenderMode { SCREEN_SPACE_OVERLAY = 0, SCREEN_SPACE_CAMERA = 1, WORLD_SPACE = 2 };
  RenderMode renderMode = RenderMode::SCREEN_SPACE_OVERLAY;
  int sortingOrder = 0;
  // Layout size in pixels the interface is designed for; it is scaled to the window.
  Vector2 referenceResolution{1280, 720};
  // 0 scales with the width alone, 1 with the height alone, between mixes them (geometrically).
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas pixel on a screen of this size.
  float ScaleFactor(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  // Live canvases, in the order they were enabled.
  static const std::vector<Canvas*>& All();
};

}  // namespace pv
