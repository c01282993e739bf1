#pragma once
// The free-ride characters' own parts, worn over the walkers' limbs: a jacket torso with a collar
// and pockets, a head with a cap, a head with a ponytail, and the red gas can the character
// carries. Clothes are white where the material colour dresses them.
#include "platform/render/Mesh.h"

namespace pv {

class Characters {
 public:
  // Shoulders to hips like the walkers' torso (origin at its middle), with a collar and pockets.
  static Mesh Jacket();
  // A head with a peaked cap (the cap is dressed by the material colour) or a tied ponytail.
  static Mesh Head(bool cap);
  // A jerrycan 0.3 x 0.4 x 0.16 with a handle and spout, origin at its bottom.
  static Mesh GasCan();
  // "CharacterJacket", "CharacterHeadCap", "CharacterHeadPonytail", "CharacterGasCan".
  static void Register();
};

}  // namespace pv
