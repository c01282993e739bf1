#pragma once
// The player's driving input: keyboard, gamepad and the live on-screen dashboard together.
//
// Keyboard: the keys of KeyBindings (by default up/W gas, down/S brake, left/A and right/D steer,
// space handbrake, Shift and Ctrl gear up and down, N neutral, R reverse). Keys ramp the pedals and the
// steering so that a tap is gentle. Gamepad (the first SDL game controller): left stick x steers, right
// trigger gas, left trigger brake, A handbrake, the shoulder buttons change gear down and up, Y reverse, X
// neutral.
//
// Key and button presses are caught every frame (Poll, from the car controller's Update) and
// handed to the next fixed step, so none is lost or doubled when frames and steps differ.
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/InputRamp.h"

namespace pv {

class PlayerCarInput : public CarInputSource {
 public:
  PlayerCarInput();
  void Poll();
  void Read(CarInput& out, float dt) override;
  // Forget held ramps and pending presses (control taken away, focus lost).
  void Reset();

 private:
  AxisRamp steer;
  InputRamp gas, brake;
  CarInput pending;
};

}  // namespace pv
