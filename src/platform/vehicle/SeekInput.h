#pragma once
// A simple driver for scripted drives and autopilots: steers towards a target point (pure pursuit
// on the car's front axle) and holds a wanted speed with the pedals, braking to a stop at the
// target when asked. It reads the car it drives; set `car` before use.
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/vehicle/CarInput.h"

namespace pv {

class KVR_CarController;

class SeekInput : public CarInputSource {
 public:
  Ref<KVR_CarController> car;
  Vector3 target{0};
  float speedKmh = 30;        // wanted speed on the way
  bool stopAtTarget = true;   // brake to a standstill at the target
  float arriveRadius = 1.5f;  // m: the target counts as reached inside this

  bool Arrived() const { return arrived; }
  void Read(CarInput& out, float dt) override;

 private:
  bool arrived = false;
};

}  // namespace pv
