#include "cameras/InputTouchpad.h"

namespace pv {

bool InputTouchpad::IsPressedDown = false;
float InputTouchpad::HorizontalDelta = 0;
float InputTouchpad::VerticalDelta = 0;

void InputTouchpad::Reset() {
  IsPressedDown = false;
  HorizontalDelta = VerticalDelta = 0;
}

void InputTouchpad::OnPointerDown(int id, Vector2 position) {
  pointerId = id;
  startPosition = position;
  IsPressedDown = true;
}

void InputTouchpad::OnDrag(int id, Vector2 position) {
  if (id != pointerId) return;
  touchPosition = position;
  hasTouch = true;
  IsPressedDown = true;
}

void InputTouchpad::OnPointerUp() {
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
  startPosition = touchPosition;
}

void InputTouchpad::OnDisable() {
  if (IsPressedDown) OnPointerUp();
}

}  // namespace pv
