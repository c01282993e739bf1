#pragma once
// The walkers' parts, for a figure about 1.75 m tall built from them: a torso, two heads (short
// and long hair), and a limb that hangs from its pivot (one unit long, down to y = -1) for the
// arms and legs, so a walk can swing it. Clothes are white: the material colour dresses them.
#include "platform/render/Mesh.h"

namespace pv {

class Pedestrians {
 public:
  // Shoulders to hips, 0.44 x 0.62 x 0.24, origin at its middle.
  static Mesh Torso();
  // Radius about 0.13 with hair, origin at its middle; skin and hair carry their own colours.
  static Mesh Head(bool longHair);
  // A tapered limb 0.15 thick, from the pivot down one unit, with a darker end (hand or shoe).
  static Mesh Limb();
  // "WalkerTorso", "WalkerHead", "WalkerHeadLongHair", "WalkerLimb".
  static void Register();
};

}  // namespace pv
