#pragma once
// Scene content that exists only in some game modes: an object carrying this removes itself when
// it is created if the current mode's bit is set in destroyModes. One map scene thus serves
// career, multiplayer and free ride.
#include <cstdint>

#include "platform/scene/Component.h"

namespace pv {

class GameModeFilter : public Component {
 public:
  int32_t destroyModes = 0;  // PlayerSelection::GameMode bits

  void Awake() override;
};

}  // namespace pv
