#pragma once
// Houses of the town.
#include "platform/render/Mesh.h"

namespace pv {

class Buildings {
 public:
  // Unit cube for houses: the roof reads one corner of the texture (plain wall colour) so a
  // facade texture does not tile windows over the roof. No floor.
  static Mesh Building();
  // "Building".
  static void Register();
};

}  // namespace pv
