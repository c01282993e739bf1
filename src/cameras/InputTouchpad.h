#pragma once
// The touch area of the on-foot screen that turns the follow camera: while a finger is on it,
// HorizontalDelta and VerticalDelta are that finger's movement in screen pixels since the previous
// frame. The interface toolkit calls the pointer handlers; SmoothCamera reads the statics.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class InputTouchpad : public Component {
 public:
  static bool IsPressedDown;
  static float HorizontalDelta;  // pixels, right positive
  static float VerticalDelta;    // pixels, up positive
  // Back to no finger (tests, a fresh run).
  static void Reset();

  void OnPointerDown(int pointerId, Vector2 position);
  void OnDrag(int pointerId, Vector2 position);
  // Any pointer lifted ends the pad's touch.
  void OnPointerUp();

  void Update() override;
  // A pad that goes away with a finger on it lets go, so the camera does not stay held.
  void OnDisable() override;

 private:
  Vector2 startPosition{0};
  Vector2 touchPosition{0};
  int pointerId = -1;
  bool hasTouch = false;
};

}  // namespace pv
