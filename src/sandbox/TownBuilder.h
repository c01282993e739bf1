#pragma once
// Builds a small grid town under its object when it wakes: roads with markings and crossings,
// pavements, houses, trees, street lamps, a few signs and parked cars. Deterministic for a seed.
// The sandbox uses a few blocks; the render benchmark grows it to thousands of houses.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class GameObject;

class TownBuilder : public Component {
 public:
  int blocksX = 3;
  int blocksZ = 3;
  float blockSize = 60.0f;
  float roadWidth = 9.0f;
  int buildingsPerSide = 4;
  int treesPerSide = 3;
  int lampsPerSide = 2;
  int signs = 8;  // at most this many sign posts, nearest the middle first
  int parkedCars = 6;
  int seed = 1;
  std::string carTemplate = "Sandbox/Car";
  bool colliders = true;  // static boxes for houses, pavements and parked cars

  void Awake() override;

  int BuildingCount() const { return buildings; }
  int CarCount() const { return cars; }
  // Distance between two parallel road centre lines.
  float Pitch() const { return blockSize + roadWidth; }

 private:
  uint32_t Next();
  float Range(float lo, float hi);
  GameObject* Part(const std::string& name, GameObject* parent, const std::string& mesh, Vector3 pos,
                   Vector3 scale, Color color, const std::string& texture = "");
  void Solid(GameObject* o, Vector3 size = Vector3(1), Vector3 centre = Vector3(0));
  void BuildRoads(GameObject* root, float originX, float originZ);
  void BuildBlock(GameObject* root, Vector3 centre);
  void BuildSign(GameObject* root, Vector3 pos, float yaw, const std::string& text, Color plate, Color ink);
  void BuildCar(GameObject* root, Vector3 pos, float yaw, Color paint, int body);

  uint32_t state = 1;
  int buildings = 0;
  int cars = 0;
};

}  // namespace pv
