#pragma once
// Steering that gets lighter with speed: the same input turns the front wheels less the faster
// the car goes, so town corners are easy and the car stays calm on the highway. The wheel angle
// follows the wanted angle at a limited rate, as a driver's hands turn a wheel.

namespace pv {

struct SteeringModel {
  float lowSpeedAngle = 36;  // degrees of full lock at a standstill
  float highSpeedAngle = 5;  // degrees of full lock at `highSpeedKmh` and above
  float highSpeedKmh = 130;
  float turnRate = 110;  // degrees per second the wheels can turn

  // Full-lock angle at a speed (degrees).
  float MaxAngle(float speedKmh) const;
  // Moves `angle` (degrees, + = right) towards input x MaxAngle(speed) and returns it.
  float Step(float angle, float input, float speedKmh, float dt) const;
};

}  // namespace pv
