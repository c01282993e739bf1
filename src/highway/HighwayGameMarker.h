#pragma once
// A trigger volume of the highway lesson that reacts to the player's car on every entry, in every
// game mode: the start marker starts the progress tracking, the route-leaving marker (exit ramps)
// and the wrong-direction marker (the block behind the car) fail the drive.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class HighwayGameController;

class HighwayGameMarker : public Component {
 public:
  enum class Type : int32_t { GAME_START = 0, GAME_OVER = 1, WRONG_DIRECTION = 2 };

  static constexpr int GAME_OVER_XP = -50;
  static constexpr int WRONG_DIRECTION_XP = -100;

  Type type = Type::GAME_START;
  Ref<HighwayGameController> gameController;  // found once when the marker starts, if not set

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace pv
