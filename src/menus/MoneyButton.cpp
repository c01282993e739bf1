/*
 * Shows the player's coins and tops them up through a rewarded video: the click asks the ad SDK,
 * whose answer arrives later in OnVideoDone.
 */
#include "menus/MoneyButton.h"

#include <string>

#include "core/PlayerData.h"
#include "core/hud/UIMessage.h"
#include "platform/closed/PublisherAdSdk.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace pv {

void MoneyButton::Start() {
  if (auto* b = gameObject->GetComponent<Button>()) b->onClick.AddListener([this] { AddMoreMoney(); });
}

// Rewritten each frame, so coins spent or earned elsewhere show up without a notification.
void MoneyButton::Update() {
  if (money) money->text = std::to_string(PlayerData::Instance().money);
}

void MoneyButton::AddMoreMoney() {
  PublisherAdSdk::ShowRewardedVideo([this](bool watched) { OnVideoDone(watched); });
}

void MoneyButton::OnVideoDone(bool watched) {
  if (!watched) return;
  PlayerData& player = PlayerData::Instance();
  // A balance of 250 becomes 350, is saved, and the notice reads "+100".
  player.money += VIDEO_REWARD;
  player.Save();
  UIMessage::Show("+" + std::to_string(VIDEO_REWARD));
}

}  // namespace pv
