#pragma once
// Root of an interface tree. Drawing order between canvases follows sortingOrder.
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
};

}  // namespace pv
