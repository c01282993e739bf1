/*
 * Stores the instruction count in the controller first and calls InitGame last, so the total is
 * already in place when the drive is set up.
 */
#include "core/controller/LevelController.h"

#include "core/MapSelector.h"
#include "core/PlayerSelection.h"
#include "core/controller/GameController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "rules/Instruction.h"

namespace pv {

void LevelController::Start() {
  GameController* gc = GameController::Instance;
  if (!gc) {
    Log::Warning("game", "lesson scene started without a game controller");
    return;
  }
  int count = static_cast<int>(GameObject::FindObjectsOfType<Instruction>().size());
  // With 12 instructions found the total becomes 12; on the highway it keeps its initial 0.
  if (PlayerSelection::Instance().map != MapSelector::MAP_HIGHWAY) gc->totalDirections = count;
  gc->InitGame();
}

}  // namespace pv
