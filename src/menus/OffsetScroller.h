#pragma once
// A scrolling-texture decoration: the texture of the object's MeshRenderer runs along v at
// `scrollSpeed`, and gets its own offset back when the object is disabled.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class OffsetScroller : public Component {
 public:
  float scrollSpeed = 0.1f;  // texture lengths per second

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  Vector2 original{0};
  bool started = false;
};

}  // namespace pv
