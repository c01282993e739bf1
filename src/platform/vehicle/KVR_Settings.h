#pragma once
// The global settings of the vehicle package: how the player steers on a touch screen, which
// gearbox the player's car uses and whether particle effects are used. The game pushes its
// driving choices here when a drive starts; every car reads them each step.
#include <string>

#include "platform/input/Input.h"

namespace pv {

class KVR_Settings {
 public:
  // At most one of the three steering modes is meant to be on; with none, the on-screen arrow
  // buttons steer. Keyboard and gamepad always work as well.
  bool useAccelerometerForSteering = false;
  bool useSteeringWheelForSteering = false;
  bool useJoystickForSteering = false;
  bool useAutomaticGear = true;
  bool dontUseAnyParticleEffects = false;
  // Steering input per unit of accelerometer tilt (the tilt axis is in -1..1).
  float accelerometerSensitivity = 1.5f;

  // Layer of the player's car; views that look for obstacles between camera and car skip it.
  std::string vehicleLayer = "Player";

  static KVR_Settings& Instance();
  // Back to the defaults (tests, a fresh run).
  static void Reset();
};

}  // namespace pv
