/*
 * Offers money for watching an ad and pays it out. Show fills in the text and opens the panel, a
 * click hands OnCompleted to the rewarded ad, and only that callback adds the money, saves the
 * player and hides both gift button and panel. The amount shown and the amount paid are read
 * separately from the same configuration value.
 */
#include "services/RewardDialog.h"

#include <string>

#include "core/PlayerData.h"
#include "localization/Localizator.h"
#include "localization/UpperCase.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/RewardedAd.h"
#include "services/WebConfigurator.h"

namespace pv {

void RewardDialog::Show() {
  const Localizator& texts = Localizator::Instance();
  if (lblDescription)
    lblDescription->text = ToUpperText(texts.GetString(LANG::Key::WATCH_AD_PART1) + " " +
                                       std::to_string(WebConfigurator::Instance().data.reward) + " " +
                                       texts.GetString(LANG::Key::WATCH_AD_PART2) + "!");
  // Show can run many times; without the flag each run would add a listener, and one click would
  // request several ads.
  if (btnWatch && !bound) {
    btnWatch->onClick.AddListener([this] { OnClick(); });
    bound = true;
  }
  if (panelRewarded) panelRewarded->SetActive(true);
}

void RewardDialog::OnClick() {
  if (RewardedAd::Instance) RewardedAd::Instance->Show([this] { OnCompleted(); });
}

void RewardDialog::OnCompleted() {
  PlayerData& player = PlayerData::Instance();
  player.money += WebConfigurator::Instance().data.reward;
  player.Save();
  if (giftButton) giftButton->SetActive(false);
  if (panelRewarded) panelRewarded->SetActive(false);
}

}  // namespace pv
