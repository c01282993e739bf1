#pragma once
// On the lesson (or free-ride) scene: once that scene starts, counts the route instructions of the
// loaded scenes (unless the map is the highway) and hands over to the game controller.
#include "platform/scene/Component.h"

namespace pv {

class LevelController : public Component {
 public:
  void Start() override;
};

}  // namespace pv
