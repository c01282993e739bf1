#pragma once
// The layout pass: walks every live screen-space canvas (by sortingOrder) and its shown branches
// in drawing order, working out each element's rectangle in screen pixels (origin bottom-left),
// the alpha of its canvas groups and whether it takes pointer events. An object without a
// RectTransform fills its parent.
#include <functional>

#include "platform/math/Math.h"

namespace pv {

class Canvas;
class GameObject;

struct UIElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  Vector4 rect{0};  // screen pixels: x, y of the lower-left corner, width, height
  float scale = 1;  // screen pixels per canvas pixel
  float alpha = 1;  // product of the canvas groups above
  bool interactable = true;
  bool blocksRaycasts = true;
};

class UITree {
 public:
  // The size of the screen the interface is laid out for (the renderer keeps it current).
  static void SetScreenSize(Vector2 size);
  static Vector2 ScreenSize();

  static void Walk(const std::function<void(const UIElement&)>& visit);
  // A rectangle contains a screen point.
  static bool Contains(const Vector4& rect, Vector2 point) {
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.z && point.y < rect.y + rect.w;
  }
};

}  // namespace pv
