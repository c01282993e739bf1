#pragma once
// The minimap's marker icons, flat in their local x-y plane (facing -z, which the lying markers
// turn towards the minimap camera) and told apart by shape as well as colour: an arrow for the
// player (pointing +y, the heading), a square with a notch for a fuel station, a diamond for a
// point of interest and a target ring for the race target. About one unit across; the markers
// scale them.
#include "platform/render/Mesh.h"

namespace pv {

class MapIcons {
 public:
  static Mesh Arrow();
  static Mesh Station();
  static Mesh Diamond();
  static Mesh Target();
  // "IconArrow", "IconStation", "IconDiamond", "IconTarget".
  static void Register();
};

}  // namespace pv
