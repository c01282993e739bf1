#pragma once
// The one seam through which a car is driven. Keyboard, gamepad, on-screen controls, a recorded
// input track and an autopilot all fill the same CarInput, so any of them can drive any car.

namespace pv {

struct CarInput {
  float throttle = 0;   // 0..1
  float brake = 0;      // 0..1
  float steering = 0;   // -1 full left .. +1 full right
  float handbrake = 0;  // 0..1
  // One-shot gear requests of this step (manual gearbox; the automatic ignores up and down).
  bool gearUp = false;
  bool gearDown = false;
  bool neutral = false;
  bool reverse = false;

  bool operator==(const CarInput&) const = default;
  // Values clamped to their ranges; not-a-number reads as 0.
  CarInput Clamped() const;
  // Steering `s` wins over the present value when it deflects further.
  void TakeSteering(float s);
  // Adds the gear requests of `other` to these.
  void AddGearRequests(const CarInput& other);
};

class CarInputSource {
 public:
  virtual ~CarInputSource() = default;
  // Fills `out` for a step of `dt` seconds. Called only while the car may be controlled.
  virtual void Read(CarInput& out, float dt) = 0;
};

// A source whose values the owner sets directly (tests, the game's scripted moments, an autopilot
// that computes its values elsewhere). Gear requests are consumed by the next read.
class DirectCarInput : public CarInputSource {
 public:
  CarInput value;
  void Read(CarInput& out, float dt) override;
};

}  // namespace pv
