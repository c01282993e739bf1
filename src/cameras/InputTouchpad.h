#pragma once
// The touch area of the on-foot screen that turns the follow camera: while a finger is on it,
// HorizontalDelta and VerticalDelta are that finger's movement in screen pixels since the previous
// frame. The event system calls the pointer handlers for the pointer that pressed the pad (the pad
// needs a graphic that takes pointer events); SmoothCamera reads the statics.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace pv {

class InputTouchpad : public Component, public PointerHandler {
 public:
  static bool IsPressedDown;
  static float HorizontalDelta;  // pixels, right positive
  static float VerticalDelta;    // pixels, up positive
  // Back to no finger (tests, a fresh run).
  static void Reset();

  void OnPointerDown(Vector2 screen) override;
  void OnDrag(Vector2 screen) override;
  void OnPointerUp(Vector2 screen = Vector2(0)) override;

  void Update() override;
  // A pad that goes away with a finger on it lets go, so the camera does not stay held.
  void OnDisable() override;

 private:
  Vector2 startPosition{0};
  Vector2 touchPosition{0};
  bool hasTouch = false;
};

}  // namespace pv
