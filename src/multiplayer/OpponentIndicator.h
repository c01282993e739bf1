#pragma once
// The opponent's marker on the top-down minimap: it lies flat at the markers' height above the
// ghost and points the ghost's way.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class OpponentIndicator : public Component {
 public:
  // Height of the minimap markers above the ground, world units.
  static constexpr float INDICATOR_HEIGHT = 50;
  Ref<GameObject> opponent;  // the ghost it follows

  void LateUpdate() override;
};

}  // namespace pv
