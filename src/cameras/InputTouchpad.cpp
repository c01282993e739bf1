/*
 * Turns pointer events into a per-frame movement held in statics: the handlers record positions,
 * and Update takes the difference.
 */
#include "cameras/InputTouchpad.h"

namespace pv {

bool InputTouchpad::IsPressedDown = false;
float InputTouchpad::HorizontalDelta = 0;
float InputTouchpad::VerticalDelta = 0;

void InputTouchpad::Reset() {
  IsPressedDown = false;
  HorizontalDelta = VerticalDelta = 0;
}

void InputTouchpad::OnPointerDown(Vector2 screen) {
  startPosition = screen;
  IsPressedDown = true;
}

void InputTouchpad::OnDrag(Vector2 screen) {
  touchPosition = screen;
  hasTouch = true;
  IsPressedDown = true;
}

void InputTouchpad::OnPointerUp(Vector2) {
  HorizontalDelta = VerticalDelta = 0;
  hasTouch = false;
  IsPressedDown = false;
}

void InputTouchpad::Update() {
  if (!hasTouch) {
    HorizontalDelta = VerticalDelta = 0;
    return;
  }
  HorizontalDelta = touchPosition.x - startPosition.x;
  VerticalDelta = touchPosition.y - startPosition.y;
  // Uses up the movement: pressed at x = 100 and dragged to 130, the pad reports 30 once, then 0
  // until the finger moves again.
  startPosition = touchPosition;
}

void InputTouchpad::OnDisable() {
  if (IsPressedDown) OnPointerUp();
}

}  // namespace pv
