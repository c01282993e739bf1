/*
 * Publishes the player's car through Instance and passes engine commands and readings on to its
 * car controller and engine sound. Both parts are looked up in Awake, so the engine calls have no
 * effect before it; afterwards each part is used where found and skipped where missing.
 */
#include "freeride/Player.h"

#include "platform/audio/EngineSound.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

Player* Player::Instance = nullptr;

void Player::Awake() {
  gameObject->tag = TAG;
  carController = GetComponent<KVR_CarController>();
  if (!carController) Log::Warningf("player", gameObject->name, ": the player's car has no car controller");
  customEngineSound = gameObject->GetComponentInChildren<EngineSound>(true);
  Instance = this;
}

void Player::OnDestroy() {
  // Another car may have taken over Instance in its own Awake; destroying this one must not clear
  // that.
  if (Instance == this) Instance = nullptr;
}

void Player::StartEngine() {
  if (customEngineSound) customEngineSound->Play();
  if (!carController) return;
  carController->StartEngine();
  carController->canControl = true;
}

void Player::KillEngine() {
  if (customEngineSound) customEngineSound->Stop();
  if (!carController) return;
  carController->engineRunning = false;
  carController->canControl = false;
}

float Player::CurrentSpeedKmh() const { return carController ? carController->speed : 0; }

float Player::SteeringInput() const { return carController ? carController->steerInput : 0; }

}  // namespace pv
