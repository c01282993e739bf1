#pragma once
// The town's traffic cars: sedan, hatchback, van and bus, each one mesh with its wheels, glass and
// lamps (the blinkers are separate, they flash). Painted parts are white: the material colour
// paints them. Origin at ground level under the middle of the car, +Z forward.
#include "platform/render/Mesh.h"

namespace pv {

class TrafficCars {
 public:
  enum class Shape { SEDAN, HATCHBACK, VAN, BUS };
  static constexpr int COUNT = 4;

  static Mesh Body(Shape shape);
  // One box of the car's size, for cars far away.
  static Mesh Coarse(Shape shape);
  // Width, height and length (metres).
  static Vector3 Size(Shape shape);
  // "TrafficSedan", "TrafficHatchback", "TrafficVan", "TrafficBus".
  static void Register();
};

}  // namespace pv
