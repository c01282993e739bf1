/*
 * Builds the input of one step from the keyboard, the gamepad and the current dashboard. Poll
 * gathers gear presses in pending; Read starts from an empty input, lets the later devices add to
 * what the keys gave, and then hands over the gathered presses and clears them.
 */
#include "platform/vehicle/PlayerCarInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/vehicle/KVR_Dashboard.h"

namespace pv {
namespace {
using A = KeyBindings::Action;
using P = Input::PadButton;
}  // namespace

PlayerCarInput::PlayerCarInput() {
  // Keys: full pedal in 0.25 s, full lock in about 0.4 s, back to centre a little faster.
  gas.sensitivity = brake.sensitivity = 4;
  // A full pedal is back at 0 after 1/6 s, about 0.17 s.
  gas.gravity = brake.gravity = 6;
  steer.sensitivity = 2.5f;
  steer.gravity = 4;
}

void PlayerCarInput::Reset() {
  steer.Reset();
  gas.Reset();
  brake.Reset();
  pending = CarInput{};
}

void PlayerCarInput::Poll() {
  const KeyBindings& k = KeyBindings::Instance();
  // The |= keeps a press from an earlier frame that no step has read yet. Two presses between
  // reads count as one.
  pending.gearUp |= k.Pressed(A::GEAR_UP) || Input::GamepadButtonDown(P::RIGHT_SHOULDER);
  pending.gearDown |= k.Pressed(A::GEAR_DOWN) || Input::GamepadButtonDown(P::LEFT_SHOULDER);
  pending.neutral |= k.Pressed(A::NEUTRAL) || Input::GamepadButtonDown(P::X);
  pending.reverse |= k.Pressed(A::REVERSE) || Input::GamepadButtonDown(P::Y);
}

void PlayerCarInput::Read(CarInput& out, float dt) {
  out = CarInput{};
  // Keyboard.
  const KeyBindings& k = KeyBindings::Instance();
  bool up = k.Held(A::THROTTLE);
  bool down = k.Held(A::BRAKE);
  // Left and right held together cancel out: 1 - 1 = 0.
  float keySteer = (k.Held(A::STEER_RIGHT) ? 1.0f : 0.0f) - (k.Held(A::STEER_LEFT) ? 1.0f : 0.0f);
  out.throttle = gas.Update(up, dt);
  out.brake = brake.Update(down, dt);
  out.steering = steer.Update(keySteer, dt);
  if (k.Held(A::HANDBRAKE)) out.handbrake = 1;

  // Gamepad.
  if (Input::HasGamepad()) {
    // The larger value wins, so a resting trigger does not undo a key: 0.5 from the key and 0 from
    // the trigger stay 0.5.
    out.throttle = std::max(out.throttle, Input::GamepadAxis(Input::PadAxis::TRIGGER_RIGHT));
    out.brake = std::max(out.brake, Input::GamepadAxis(Input::PadAxis::TRIGGER_LEFT));
    out.TakeSteering(Input::GamepadAxis(Input::PadAxis::LEFT_X));
    if (Input::GamepadButton(P::A)) out.handbrake = 1;
  }

  // On-screen controls.
  if (KVR_Dashboard* d = KVR_Dashboard::Current()) d->Read(out);

  out.AddGearRequests(pending);
  pending = CarInput{};
}

}  // namespace pv
