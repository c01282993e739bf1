#pragma once
// Trees along the streets.
#include "platform/render/Mesh.h"

namespace pv {

class Trees {
 public:
  // A tree in one mesh: brown trunk and green crown (vertex colours; the material tints them),
  // 1 unit tall from the ground at the origin.
  static Mesh Tree(int detail = 10);
  // "Tree", with three coarser stand-ins.
  static void Register();
};

}  // namespace pv
