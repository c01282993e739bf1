/*
 * Scores when a collider tagged as the player's car enters the trigger and sets passed with it, so
 * a second collider of the car or a later return adds nothing.
 */
#include "highway/HighwayCheckpoint.h"

#include "platform/scene/GameObject.h"
#include "player/Player.h"
#include "rules/RuleSupport.h"
#include "rules/Score.h"
#include "traffic/ContactTags.h"

namespace pv {

void HighwayCheckpoint::Awake() {
  if (rules::InFreeRide()) GameObject::Destroy(gameObject);
}

void HighwayCheckpoint::OnTriggerEnter(Collider* other) {
  if (passed || !traffic::IsTagged(other, Player::TAG)) return;
  rules::Push(Score::SCORE_CHECKPOINT, LANG::Key::CHECKPOINT);
  passed = true;
}

}  // namespace pv
