#pragma once
// Layout of an interface element inside its parent's rectangle: anchors and pivot as fractions
// of the parent (0..1), position and size in canvas pixels. Stored only; the interface layout pass
// reads it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};  // pixels from the anchor point to the pivot
  Vector2 sizeDelta{100, 100};     // pixels added to the anchor rectangle's size

  // Where the last layout pass put the element: screen pixels from the bottom-left corner,
  // (x, y, width, height).
  Vector4 screenRect{0, 0, 0, 0};

  // The element's rectangle in its parent's pixel space, for a parent of the given size:
  // (x, y) of the lower-left corner, then width and height.
  Vector4 RectIn(const Vector2& parentSize) const;
};

}  // namespace pv
