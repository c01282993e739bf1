#pragma once
// A panel that slides from one anchored position to another each time it is shown.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class SlideIn : public Component {
 public:
  Vector2 startPosition{0, -720};  // anchored positions, canvas pixels
  Vector2 endPosition{0, 0};
  float delayTime = 0;      // s before it moves
  float targetTime = 0.3f;  // s for the whole slide

  void OnEnable() override;
  void OnDisable() override { isWorking = false; }
  void Update() override;
  bool IsWorking() const { return isWorking; }

 private:
  void Place(Vector2 at);
  bool isWorking = false;
  float timer = 0;
};

}  // namespace pv
