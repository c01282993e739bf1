#pragma once
// The walking characters of free ride, as templates "Characters/<name>": low-poly figures (the
// walkers' limbs with their own jacket and heads) that walk (PlayerMove, with the limbs swinging in
// step), reach for the car (EnterExitPlayer) and carry the gas can (GasCanController). The index
// is PlayerSelection::character.
#include <string>
#include <vector>

namespace pv {

class FreeRideCharacters {
 public:
  // Resource paths in the order the main menu offers them.
  static const std::vector<std::string>& Paths();
  // Registers the template builders (once per engine).
  static void Register();
};

}  // namespace pv
