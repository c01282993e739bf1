#pragma once
// An on-screen stick: a finger (or the mouse) pressed on its area and dragged sets the named
// virtual axis (Input::GetVirtualAxis) to its offset from the area's centre, -1..1 per axis and at
// most 1 long, full at the area's edge; letting go sets it back to (0, 0). Only pointer events
// write the axis, so a stick nobody touches leaves it to whoever else sets it. The knob, when
// given, follows the finger; untouched it rests at `restValue` (the game shows its keyboard walk
// there, so the drawn stick always shows where the character goes).
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace pv {

class RectTransform;

class VirtualJoystick : public Component, public PointerHandler {
 public:
  std::string axisName = "LeftJoystick";
  Ref<RectTransform> knob;  // a child of the stick's area, moved within it; may be absent
  Vector2 restValue{0};     // -1..1, where the knob shows while no finger holds the stick

  bool IsHeld() const { return held; }
  // The finger's stick position, (0, 0) while nobody holds it.
  Vector2 Value() const { return held ? value : Vector2(0); }

  void OnPointerDown(Vector2 screen) override;
  void OnDrag(Vector2 screen) override;
  void OnPointerUp(Vector2 screen = Vector2(0)) override;
  void Update() override;
  // A stick that goes away under a finger lets go, so the character does not walk on.
  void OnDisable() override;

 private:
  void Follow(Vector2 screen);
  Vector2 value{0};
  bool held = false;
};

}  // namespace pv
