#pragma once
// The player's cars ("Vehicles/" + id): a body of painted parts, glass and lamps in the car's own
// proportions, four wheels, the blinker lamps, the number plates, the engine sound, every rule
// detector and the overtaking radar, and the handling of the vehicle package. Also the garage's
// custom-wheel list.
#include <string>
#include <vector>

#include "Description.h"
#include "SceneJson.h"

namespace contentgen {

struct CarSpec {
  std::string id, kind;  // kind: offroad, sports, supercar, coupe, saloon, fastback, hatch, city
  int line = 0;
  double length = 4.2, width = 1.8, height = 1.45;
  double cabinLength = 2.2, cabinOffset = -0.2;  // metres; offset of the cabin's middle along +Z
  double wheelRadius = 0.32, clearance = 0.18;
  double mass = 1300, torque = 200, brake = 13000, steer = 36, grip = 1.0;
  bool rearDrive = false;
  Json paint;
};

struct WheelSpec {
  std::string name;
  int spokes = 5;
  Json rim;
  double width = 0.21;
};

struct CarSet {
  std::vector<CarSpec> cars;
  std::vector<WheelSpec> wheels;
};

CarSet ParseCars(const std::string& text, const std::string& file);
SceneFile BuildCar(const CarSpec& car);
SceneFile BuildWheelList(const std::vector<WheelSpec>& wheels);

}  // namespace contentgen
