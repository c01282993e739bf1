#pragma once
// Gear ratios and the shifting rules of a car. Gears are numbered -1 (reverse), 0 (neutral) and
// 1..N. The automatic shifts between the forward gears by itself with rpm; reverse and neutral it
// takes only when asked (brake is always brake: a car held at a stop sign never starts to reverse).
// The manual changes gear only when asked. A shift takes `shiftTime` seconds, during which no
// torque reaches the wheels.
#include <vector>

namespace pv {

class Gearbox {
 public:
  std::vector<float> ratios{3.6f, 2.15f, 1.45f, 1.1f, 0.88f};  // gears 1..N
  float reverseRatio = 3.4f;
  float finalDrive = 3.9f;
  float shiftTime = 0.25f;    // seconds without drive while changing gear
  float shiftUpRpm = 5600;    // automatic: change up above this
  float shiftDownRpm = 2200;  // automatic: change down below this
  bool automatic = true;

  int Gear() const { return gear; }
  int GearCount() const { return static_cast<int>(ratios.size()); }
  // Overall ratio engine -> wheels; negative in reverse, 0 in neutral.
  float Ratio() const { return RatioOf(gear); }
  float RatioOf(int g) const;
  bool IsShifting() const { return shiftTimer > 0; }
  // Drive direction of the selected gear: 1 forward (neutral counts as forward), -1 reverse.
  int Direction() const { return gear < 0 ? -1 : 1; }

  // Requests. Manual: up from reverse goes to neutral, from neutral to first, and so on; down the
  // other way. Automatic: up from reverse or neutral goes to drive (first), down from drive goes
  // to reverse; changes between forward gears are its own. Reverse is refused while the car rolls
  // forward faster than 5 km/h, and a forward gear while it rolls backwards that fast. Each
  // returns whether the gear changed.
  bool ShiftUp(float forwardSpeedKmh);
  bool ShiftDown(float forwardSpeedKmh);
  bool SetNeutral();
  bool SetReverse(float forwardSpeedKmh);
  // Puts the gearbox into a gear at once (engine start, tests).
  void ForceGear(int g);

  // Advances the shift timer; the automatic then picks the forward gear for the wheel rpm (wheel
  // turns per minute, positive forward).
  void Update(float dt, float wheelRpm);

 private:
  void Change(int g);
  int gear = 1;
  float shiftTimer = 0;
};

}  // namespace pv
