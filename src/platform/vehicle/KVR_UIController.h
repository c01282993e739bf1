#pragma once
// An on-screen hold button of the dashboard (gas, brake, left, right, handbrake). While it is
// pressed its input rises by dt x sensitivity, otherwise it falls by dt x gravity, within 0..1,
// so a tap gives a little and a full press reaches 1 after 1 / sensitivity seconds.
//
// It is pressed through its pointer handlers (the interface toolkit calls them) or, when
// `virtualButton` names one, while that virtual button of Input is down.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/vehicle/InputRamp.h"

namespace pv {

class KVR_UIController : public Component, public PointerHandler {
 public:
  float sensitivity = 2.0f;   // input per second while pressed
  float gravity = 2.3f;       // input per second after release
  std::string virtualButton;  // "" = pointer handlers only

  bool pressing = false;  // set by the pointer handlers
  float input = 0;        // 0..1, read by the car's input

  bool IsPressed() const;
  void OnPointerDown() { pressing = true; }
  void OnPointerUp() { pressing = false; }
  void OnPointerDown(Vector2) override { pressing = true; }
  void OnPointerUp(Vector2) override { pressing = false; }
  // One ramp step; Update runs it with the frame time.
  virtual void UpdateInput(float dt);

  void Update() override;
  void OnDisable() override;
};

}  // namespace pv
