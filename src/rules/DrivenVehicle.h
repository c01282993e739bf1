#pragma once
// What the rule detectors read of the player's car: its speed and the driver's steering input.
// The player's car component implements it (it owns the car controller); test fixtures implement
// it with settable values. Detectors find it on their own object or a parent.
namespace pv {

class GameObject;

class DrivenVehicle {
 public:
  virtual ~DrivenVehicle() = default;
  // Current speed, km/h, never negative.
  virtual float CurrentSpeedKmh() const = 0;
  // Steering input, -1 full left .. +1 full right.
  virtual float SteeringInput() const = 0;

  // The vehicle that `object` belongs to, or null.
  static DrivenVehicle* Of(const GameObject& object);
};

}  // namespace pv
