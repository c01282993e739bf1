#pragma once
// On the minimap camera: on the highway the minimap looks in perspective; on other maps this
// component removes itself when created.
#include "platform/scene/Component.h"

namespace pv {

class HighwayMinimapSettings : public Component {
 public:
  void Awake() override;
  void Start() override;
};

}  // namespace pv
