/*
 * Gives the rule detectors shared access to the localized texts, the score and the game mode.
 */
#include "rules/RuleSupport.h"

#include "core/PlayerSelection.h"
#include "localization/Localizator.h"
#include "platform/scene/GameObject.h"
#include "rules/Score.h"

namespace pv {

namespace rules {

std::string Text(LANG::Key key) {
  return Localizator::Instance().GetString(key);
}

void Push(int points, LANG::Key key) {
  Score::Push(points, Text(key));
}

bool InFreeRide() {
  return PlayerSelection::Instance().gameMode == PlayerSelection::GameMode::FREE_RIDE;
}

// A true result tells the caller to skip the rest of its Awake, as self has just been handed to
// Destroy.
bool RemoveInFreeRide(Component* self) {
  if (!InFreeRide()) return false;
  GameObject::Destroy(self);
  return true;
}

}  // namespace rules
}  // namespace pv
