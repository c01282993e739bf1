/*
 * Turns the player's car entering a trigger volume into the start of progress tracking or a failed
 * drive with an XP penalty, depending on the marker's type. Other colliders are ignored.
 */
#include "highway/HighwayGameMarker.h"

#include "highway/HighwayGameController.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"
#include "rules/DriveOutcome.h"
#include "rules/RuleSupport.h"
#include "traffic/ContactTags.h"

namespace pv {

void HighwayGameMarker::Start() {
  if (!gameController) gameController = GameObject::FindObjectOfType<HighwayGameController>();
}

void HighwayGameMarker::OnTriggerEnter(Collider* other) {
  if (!traffic::IsTagged(other, Player::TAG)) return;
  DriveOutcome* drive = DriveOutcome::Current();
  switch (type) {
    case Type::GAME_START:
      // Searched again on entry in case none was found at start; without a controller the marker
      // does nothing.
      if (!gameController) gameController = GameObject::FindObjectOfType<HighwayGameController>();
      if (gameController) gameController->Initialize();
      break;
    case Type::GAME_OVER:
      if (drive) drive->LevelFailed(rules::Text(LANG::Key::NOT_FOLLOWING_INSTRUCTIONS), GAME_OVER_XP);
      break;
    case Type::WRONG_DIRECTION:
      if (drive) drive->LevelFailed(rules::Text(LANG::Key::WRONG_DIRECTION), WRONG_DIRECTION_XP);
      break;
  }
}

}  // namespace pv
