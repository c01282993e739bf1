/*
 * Runs the same check on entry and while the car stays inside, because a car that rolls in at 30
 * km/h fails the first check and passes a later one once it has slowed down.
 */
#include "core/controller/LevelFinish.h"

#include "core/controller/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"

namespace pv {

namespace {
// The car's colliders may sit on child objects; the tag is on the car's root.
bool IsPlayer(const Collider* other) {
  if (!other) return false;
  if (other->gameObject->CompareTag(Player::TAG)) return true;
  const Rigidbody* body = other->AttachedRigidbody();
  return body && body->gameObject->CompareTag(Player::TAG);
}
}  // namespace

void LevelFinish::Awake() {
  gameObject->tag = TAG;
}

void LevelFinish::OnTriggerEnter(Collider* other) {
  Check(other);
}

void LevelFinish::OnTriggerStay(Collider* other) {
  Check(other);
}

void LevelFinish::Check(Collider* other) {
  if (isCompleted || !IsPlayer(other)) return;
  Player* player = Player::Instance;
  if (!player || !player->carController || !GameController::Instance) return;
  // Exactly 5 km/h is still too fast, 4.9 passes.
  if (player->carController->speed >= FINISH_SPEED) return;
  GameController::Instance->LevelCompleted();
  // Later stay events now return at the top of Check, so this volume reports the finish once.
  isCompleted = true;
}

}  // namespace pv
