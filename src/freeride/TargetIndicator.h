#pragma once
// The race target's marker on the minimap (multiplayer only; elsewhere it removes itself): at the
// target's place when it lies within the minimap's radius, else on the rim in its direction.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class TargetIndicator : public Component {
 public:
  Ref<GameObject> player;
  Ref<GameObject> target;
  float minimapCameraRadius = 60;  // world units

  void Awake() override;
  void Update() override;
};

}  // namespace pv
