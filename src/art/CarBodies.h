#pragma once
// The ten car bodies of the game: hatchback, saloon, SUV, van, pickup, sports car, city car,
// estate, minibus, lorry. Wheels are not part of them.
#include "platform/render/Mesh.h"

namespace pv {

class CarBodies {
 public:
  static constexpr int COUNT = 10;
  // The body of a vehicle id (clamped to 0..COUNT-1): painted parts are white (the material
  // colour paints them), glass, lights and trim carry their own colours. Origin at ground level
  // under the middle of the car, +Z forward.
  static Mesh Body(int id);
  // The body and the cabin alone, of the same size and paint, for cars far away.
  static Mesh Coarse(int id);
  // Width, height and length (metres) of the body of an id.
  static Vector3 Size(int id);
  // A unit cabin (1 m each way, centred) whose top is pulled in by `front` and `back` (shares of
  // its length) over a raked windscreen and rear window.
  static Mesh Cabin(float front, float back);
  // "CarBody0".."CarBody9", each with its coarse stand-in, and the player's cars' cabins
  // "CabinUpright", "CabinHatch", "CabinSaloon", "CabinFastback" and "CabinSports".
  static void Register();
};

}  // namespace pv
