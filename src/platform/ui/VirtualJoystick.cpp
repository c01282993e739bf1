/*
 * Pointer events update the held state and send the offset to Input at once, while Update only
 * places the knob from what they left behind.
 */
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pv {

void VirtualJoystick::Follow(Vector2 screen) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Vector4 r = rect->screenRect;
  const float radius = std::min(r.z, r.w) * 0.5f;
  // An empty rectangle would divide by zero below, so the last value stays.
  if (radius <= 0) return;
  // In a 200 by 100 area the radius is 50, so 25 pixels right of the centre gives 0.5.
  Vector2 v = (screen - Vector2(r.x + r.z * 0.5f, r.y + r.w * 0.5f)) / radius;
  if (const float length = glm::length(v); length > 1) v /= length;
  value = v;
  Input::SetVirtualAxis(axisName, value);
}

void VirtualJoystick::OnPointerDown(Vector2 screen) {
  held = true;
  Follow(screen);
}

void VirtualJoystick::OnDrag(Vector2 screen) {
  if (held) Follow(screen);
}

void VirtualJoystick::OnPointerUp(Vector2) {
  // OnDisable comes through here too; without this test an untouched stick would zero an axis set
  // elsewhere.
  if (!held) return;
  held = false;
  value = Vector2(0);
  Input::SetVirtualAxis(axisName, value);
}

void VirtualJoystick::Update() {
  auto* rect = GetComponent<RectTransform>();
  if (!knob || !rect) return;
  // Within the area: the knob's centre reaches the area's edge less its own half size.
  const Vector2 travel = glm::max(Vector2(0), (rect->sizeDelta - knob->sizeDelta) * 0.5f);
  knob->anchoredPosition = (held ? value : restValue) * travel;
}

void VirtualJoystick::OnDisable() {
  OnPointerUp();
}

}  // namespace pv
