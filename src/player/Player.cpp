/*
 * Connects the player's car to the rules and to its engine. Awake collects the car's parts and
 * publishes the instance, and Start sets up the repeating seat-belt check. Collisions and trigger
 * contacts go to the current DriveOutcome, if there is one, as failures, while a missing belt only
 * costs points. Speed and steering are read straight from the car controller.
 */
#include "player/Player.h"

#include "core/hud/GameUI.h"
#include "platform/audio/EngineSound.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_CarController.h"
#include "rules/BlinkerController.h"
#include "rules/DriveOutcome.h"
#include "rules/RuleSupport.h"
#include "rules/Score.h"
#include "rules/SpeedLimitDetect.h"
#include "sound/Sounds.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

Player* Player::Instance = nullptr;

void Player::Awake() {
  gameObject->tag = TAG;
  carController = GetComponent<KVR_CarController>();
  // A missing controller is only a warning: the methods below test for it, and speed and steering
  // then read 0.
  if (!carController) Log::Warningf("player", gameObject->name, ": the player's car has no car controller");
  customEngineSound = gameObject->GetComponentInChildren<EngineSound>(true);
  blinkers = gameObject->GetComponentInChildren<BlinkerController>(true);
  speedLimitDetect = gameObject->GetComponentInChildren<SpeedLimitDetect>(true);
  // The latest car to awake replaces any earlier one.
  Instance = this;
}

namespace {
bool Tagged(const GameObject* o, const char* tag) {
  return o && o->CompareTag(tag);
}
}  // namespace

void Player::Start() {
  if (rules::InFreeRide()) return;
  InvokeRepeating(
      "CheckSeatbelt", [this] { CheckSeatbelt(); }, SEATBELT_FIRST_CHECK, SEATBELT_INTERVAL);
}

// At exactly 10 km/h nothing happens and the check keeps repeating. At 12 km/h without a belt each
// check takes the penalty again, 2 s apart, and a missing HUD counts as unfastened. Once the belt
// is seen fastened above the limit the checks end, so unfastening it later goes unnoticed.
void Player::CheckSeatbelt() {
  if (CurrentSpeedKmh() <= SEATBELT_SPEED) return;
  if (GameUI::Instance && GameUI::Instance->seatbeltOK) {
    CancelInvoke("CheckSeatbelt");
    return;
  }
  rules::Push(-Score::SCORE_SEATBELT, LANG::Key::SEATBELT);
}

void Player::OnCollisionEnter(const Collision& collision) {
  if (rules::InFreeRide()) return;
  // The tag may sit on the collider's object or on the body it belongs to (a traffic car whose
  // colliders are children of its root).
  const GameObject* body = collision.rigidbody ? collision.rigidbody->gameObject : nullptr;
  auto solid = [](const GameObject* o) {
    return Tagged(o, "obstacle") || Tagged(o, TrafficVehicleController::TAG);
  };
  const bool crash = solid(collision.gameObject) || solid(body);
  if (crash && DriveOutcome::Current())
    DriveOutcome::Current()->LevelFailed(rules::Text(LANG::Key::CRASHED) + "!", -Score::SCORE_CRASH);
}

void Player::OnTriggerEnter(Collider* other) {
  GameObject* pedestrian = other ? other->gameObject : nullptr;
  // There is no free-ride test here, unlike in OnCollisionEnter. The pedestrian disappears and the
  // sound plays even when no runner is installed to take the failure.
  if (!Tagged(pedestrian, "pedestrian")) return;
  pedestrian->SetActive(false);
  Sounds::PlayPedestrian();
  if (DriveOutcome::Current())
    DriveOutcome::Current()->LevelFailed(rules::Text(LANG::Key::KILLED_SOMEONE) + "!", -Score::SCORE_CRASH);
}

void Player::OnDestroy() {
  // Another car may have taken over Instance in its Awake before this one is destroyed; clearing
  // without the test would lose the new car.
  if (Instance == this) Instance = nullptr;
}

void Player::StartEngine() {
  if (customEngineSound) customEngineSound->Play();
  if (!carController) return;
  carController->StartEngine();
  carController->canControl = true;
}

// The sound is stopped before the controller test, so a car without a controller still falls
// silent.
void Player::KillEngine() {
  if (customEngineSound) customEngineSound->Stop();
  if (!carController) return;
  carController->engineRunning = false;
  carController->canControl = false;
}

float Player::CurrentSpeedKmh() const {
  return carController ? carController->speed : 0;
}

float Player::SteeringInput() const {
  return carController ? carController->steerInput : 0;
}

}  // namespace pv
