/*
 * Each Update turns the pressed state into one ramp step.
 */
#include "platform/vehicle/KVR_UIController.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace pv {

bool KVR_UIController::IsPressed() const {
  return pressing || (!virtualButton.empty() && Input::GetVirtualButton(virtualButton));
}

void KVR_UIController::UpdateInput(float dt) {
  // The ramp is built anew from the fields, so changed rates count at once and input is the only
  // value carried over.
  input = InputRamp{sensitivity, gravity, input}.Update(IsPressed(), dt);
}

void KVR_UIController::Update() {
  UpdateInput(Time::DeltaTime());
}

// A hidden dashboard lets go of its buttons.
void KVR_UIController::OnDisable() {
  pressing = false;
  input = 0;
}

}  // namespace pv
