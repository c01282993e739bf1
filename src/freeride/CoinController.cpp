/*
 * Hides, spins and pays out the coins of a free-ride map. The preference store holds a coin's
 * found state under a key made from map and id: Collect writes it, Start reads it to hide a found
 * coin, and the counts are taken from the same keys. Collect ends by refreshing the labels, so the
 * record has to be stored before that.
 */
#include "freeride/CoinController.h"

#include <string>

#include "core/MapSelector.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "rules/RuleSupport.h"
#include "rules/UIEventMessage.h"
#include "sound/Sounds.h"

namespace pv {

// The id is the enum's number, so C3 on a map gives "coin_collected_<map>:c2". Changing the format
// or the enum values would orphan coins already recorded.
std::string CoinController::Key(int mapIndex, int id) {
  return std::string(PREFS_COIN_COLLECTED) + MapSelector::GetMapName(mapIndex) + ":c" + std::to_string(id);
}

bool CoinController::IsCollected(int mapIndex, int id) {
  return Prefs::GetInt(Key(mapIndex, id), 0) > 0;
}

int CoinController::GetCoinsCollectedCount(int mapIndex) {
  if (!MapSelector::IsValidMap(mapIndex)) return 0;
  int found = 0;
  // Ids run from 0 to 4, the values of Coin.
  for (int id = 0; id < COINS_PER_LEVEL; ++id) found += IsCollected(mapIndex, id) ? 1 : 0;
  return found;
}

void CoinController::Start() {
  if (!coin && transform->ChildCount() > 0) coin = transform->GetChild(0)->gameObject;
  // In Start, not Awake: a coin built in code gets its id after it woke.
  if (!rules::InFreeRide() || IsCollected(PlayerSelection::Instance().map, static_cast<int>(id)))
    gameObject->SetActive(false);
}

void CoinController::Update() {
  // The step is multiplied on the left, so the model turns about the world's up axis even when it
  // is tilted. A 0.02 s frame turns it 1.3 degrees.
  if (coin)
    coin->transform->SetRotation(math::AngleAxis(ROTATION_SPEED * Time::DeltaTime(), math::UP) *
                                 coin->transform->Rotation());
}

void CoinController::OnTriggerEnter(Collider* other) {
  if (!other || collected) return;
  // The tag sits on the car's root, which carries the body; the collider may be one of its parts.
  const GameObject* body =
      other->AttachedRigidbody() ? other->AttachedRigidbody()->gameObject : other->gameObject;
  if (!other->gameObject->CompareTag(Player::TAG) && !body->CompareTag(Player::TAG)) return;
  Collect();
}

void CoinController::Collect() {
  // One payment per coin, even when two of the car's colliders enter in the same step.
  collected = true;
  Prefs::SetInt(Key(PlayerSelection::Instance().map, static_cast<int>(id)), 1);
  Prefs::Save();
  Sounds::PlayCollect();
  PlayerData& player = PlayerData::Instance();
  player.money += COLLECT_AWARD;
  player.Save();
  if (UIEventMessage::Instance)
    UIEventMessage::Instance->Show("+$" + std::to_string(COLLECT_AWARD), UIEventMessage::GREEN);
  gameObject->SetActive(false);
  // Start doubles as the refresh: it recounts from the store, so a third find turns "2/5" into
  // "3/5".
  for (UICoinsCollected* label : GameObject::FindObjectsOfType<UICoinsCollected>()) label->Start();
}

void UICoinsCollected::Start() {
  if (!text) text = GetComponent<Text>();
  if (PlayerSelection::Instance().gameMode != PlayerSelection::GameMode::FREE_RIDE) {
    gameObject->SetActive(false);
    return;
  }
  if (text) text->text = Format(mapIndex);
}

std::string UICoinsCollected::Format(int mapIndex) {
  return std::to_string(CoinController::GetCoinsCollectedCount(mapIndex)) + "/" +
         std::to_string(CoinController::COINS_PER_LEVEL);
}

}  // namespace pv
