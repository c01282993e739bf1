#pragma once
// The colour of a traffic car or a walker's clothes: the meshes on the parts named "Paint" take
// `color` when the object wakes. A placement adds it to pick a colour for a template.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class TrafficPaint : public Component {
 public:
  static constexpr const char* PAINTED = "Paint";

  Color color{0.8f, 0.8f, 0.8f, 1};

  void Awake() override;
};

}  // namespace pv
