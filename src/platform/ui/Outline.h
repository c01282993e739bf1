#pragma once
// Draws the text of its object's label a second time round it, in another colour, so it reads on
// any background.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};  // canvas pixels
};

}  // namespace pv
