#pragma once
// Authoring aid of the lamp heads: the four bulb looks in one place for scene editing. No logic
// reads it; the lamps carry their own colours.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class SemaphoreMaterialsHolder : public Component {
 public:
  Color green{0, 1, 0, 1};
  Color yellow{1, 0.85f, 0, 1};
  Color red{1, 0, 0, 1};
  Color black{0.08f, 0.08f, 0.08f, 1};
};

}  // namespace pv
