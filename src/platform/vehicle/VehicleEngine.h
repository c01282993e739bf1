#pragma once
// The engine of a car: torque over rpm, a rev limiter and engine braking. Plain numbers, no
// physics; the car controller turns the torque into wheel forces through the gearbox.

namespace pv {

class VehicleEngine {
 public:
  float idleRpm = 800;
  float maxTorqueRpm = 4000;       // rpm of the torque peak
  float maxRpm = 6500;             // rev limiter: no torque above this
  float maxTorque = 190;           // N m at the peak
  float idleTorqueFactor = 0.55f;  // share of the peak torque at idle
  float limitTorqueFactor = 0.7f;  // share of the peak torque at the limiter
  float engineBrakeTorque = 65;    // N m of drag at maxRpm with the throttle closed (half at 0 rpm)

  // Full-throttle torque at rpm (N m), following a smooth curve idle -> peak -> limiter; 0 above
  // the limiter and for a stopped engine below idle.
  float MaxTorqueAt(float rpm) const;
  // Torque delivered at rpm for a throttle of 0..1; negative (engine braking) with the throttle closed.
  float Torque(float rpm, float throttle) const;
  // Drag torque of the closed throttle at rpm (N m, >= 0).
  float BrakeTorque(float rpm) const;
};

}  // namespace pv
