#include "platform/vehicle/PlayerCarInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/vehicle/KVR_Dashboard.h"
#include "platform/vehicle/KVR_Settings.h"

namespace pv {
namespace {
using K = Input::Key;
using P = Input::PadButton;
}  // namespace

PlayerCarInput::PlayerCarInput() {
  // Keys: full pedal in 0.25 s, full lock in about 0.4 s, back to centre a little faster.
  gas.sensitivity = brake.sensitivity = 4;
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
  const KVR_Settings& s = KVR_Settings::Instance();
  pending.gearUp |= Input::GetKeyDown(s.gearUpKey) || Input::GamepadButtonDown(P::RIGHT_SHOULDER);
  pending.gearDown |= Input::GetKeyDown(s.gearDownKey) || Input::GamepadButtonDown(P::LEFT_SHOULDER);
  pending.neutral |= Input::GetKeyDown(s.neutralKey) || Input::GamepadButtonDown(P::X);
  pending.reverse |= Input::GetKeyDown(s.reverseKey) || Input::GamepadButtonDown(P::Y);
}

void PlayerCarInput::Read(CarInput& out, float dt) {
  const KVR_Settings& s = KVR_Settings::Instance();
  out = CarInput{};
  // Keyboard.
  bool up = Input::GetKey(K::UP) || Input::GetKey(K::W);
  bool down = Input::GetKey(K::DOWN) || Input::GetKey(K::S);
  float keySteer = ((Input::GetKey(K::RIGHT) || Input::GetKey(K::D)) ? 1.0f : 0.0f) -
                   ((Input::GetKey(K::LEFT) || Input::GetKey(K::A)) ? 1.0f : 0.0f);
  out.throttle = gas.Update(up, dt);
  out.brake = brake.Update(down, dt);
  out.steering = steer.Update(keySteer, dt);
  if (Input::GetKey(s.handbrakeKey)) out.handbrake = 1;

  // Gamepad.
  if (Input::HasGamepad()) {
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
