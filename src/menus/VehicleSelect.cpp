/*
 * Drives the garage screen. Start wires the buttons and shows the first car; browsing moves an
 * index, and ShowCurrentVehicle turns that index into the visible model, the stored selection and
 * the camera target. Whatever changes a lock ends in UpdateUI, which derives the buttons from the
 * car's record. Continue opens the settings panel, and closing that panel saves the choices and
 * goes on to the map selection.
 */
#include "menus/VehicleSelect.h"

#include <string>

#include "cameras/CameraOrbit.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "core/controller/AdRequests.h"
#include "core/hud/UIMessage.h"
#include "localization/Localizator.h"
#include "localization/UpperCase.h"
#include "menus/MenuFlow.h"
#include "menus/Shop.h"
#include "menus/UISliderController.h"
#include "menus/UIToggleButton.h"
#include "menus/UIToggleGroup.h"
#include "menus/VehicleModel.h"
#include "menus/VehicleUpgrade.h"
#include "platform/closed/PublisherAdSdk.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/RewardDialog.h"
#include "services/RewardedAd.h"
#include "services/WebConfigurator.h"

namespace pv {

VehicleSelect* VehicleSelect::Instance = nullptr;

namespace {
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void Attach(const Ref<Button>& b, std::function<void()> fn) {
  if (b) b->onClick.AddListener(std::move(fn));
}
}  // namespace

void VehicleSelect::Awake() {
  Instance = this;
}

void VehicleSelect::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // The ad service may outlive the garage, so its callback is taken away with it.
  if (RewardedAd::Instance) RewardedAd::Instance->onReadyUpdate = nullptr;
}

void VehicleSelect::Start() {
  PlayerData::Instance().EnableSounds();
  Attach(btnUnlock, [this] { OnUnlockClicked(); });
  Attach(btnNext, [this] { OnNextClicked(); });
  Attach(btnMoreGames, [this] { OnMoreGamesClicked(); });
  if (btnMoreGames)
    Show(btnMoreGames->gameObject, WebConfigurator::Instance().data.moreGamesStoreUrl.has_value());
  Attach(btnBack, [this] { OnBackClicked(); });
  Attach(btnSettingsNext, [this] { CloseSettings(); });
  Attach(btnVehicleNext, [this] { NextVehicle(); });
  Attach(btnVehicleBack, [this] { PreviousVehicle(); });
  Attach(btnVideoUnlock, [this] { videoUnlockCar(); });
  if (btnUnlock) Show(btnUnlock->gameObject, false);
  Show(panelSettings.Get(), false);
  if (RewardedAd::Instance) {
    // Goes through Instance rather than a captured `this`, so a call that comes after the garage
    // has gone does nothing.
    RewardedAd::Instance->onReadyUpdate = [](bool status) {
      if (Instance) Instance->OnRewardedAdUpdate(status);
    };
    Attach(btnGift, [this] {
      if (panelReward) panelReward->Show();
    });
  }
  // Sets the gift button's first state, since the callback only reports later updates.
  OnRewardedAdUpdate(RewardedAd::Instance && RewardedAd::Instance->IsReady);
  currentVehicleIndex = 0;
  ShowCurrentVehicle();
  AdRequests::Interstitial(161, 2);
}

bool VehicleSelect::CurrentUnlocked() const {
  return currentVehicle && currentVehicle->Record().IsAvailable();
}

// Expects the other cars to be hidden already: Start does not hide them, the two browsing methods
// do. The index stays within the list because it starts at 0 and both methods wrap it.
void VehicleSelect::ShowCurrentVehicle() {
  if (vehicles.empty()) return;
  currentVehicle = vehicles[static_cast<size_t>(currentVehicleIndex)];
  Show(currentVehicle->gameObject, true);
  // Collects the rating reward when its car comes into view: index 4, the fifth in browsing order.
  // The availability test keeps the unlock from being stored and tracked again on later visits.
  // This runs before UpdateUI, so the car already appears unlocked.
  if (Prefs::GetInt(VehicleUpgrade::PREFS_RATING_REWARD, 0) != 0 &&
      currentVehicleIndex == RATING_REWARD_INDEX && !currentVehicle->Record().IsAvailable()) {
    currentVehicle->Unlock();
    PlayerData::Instance().Save();
  }
  currentVehicle->Load();
  UpdateUI();
  // Recorded for a locked car too; what holds the player back is the hidden continue button.
  PlayerSelection::Instance().vehicle = currentVehicle->id;
  if (CameraOrbit::Instance) CameraOrbit::Instance->target = currentVehicle->gameObject;
}

// Exactly one of the two sets is visible: the lock panel with its unlock buttons, or continue and
// upgrade.
void VehicleSelect::UpdateUI() {
  const bool unlocked = CurrentUnlocked();
  if (lblName && currentVehicle) lblName->text = ToUpperText(currentVehicle->Record().id);
  if (lblCost) lblCost->text = std::to_string(currentVehicle ? currentVehicle->Record().cost : 0);
  Show(panelLocked.Get(), !unlocked);
  if (btnUnlock) Show(btnUnlock->gameObject, !unlocked);
  if (btnVideoUnlock) Show(btnVideoUnlock->gameObject, !unlocked);
  if (btnNext) Show(btnNext->gameObject, unlocked);
  if (btnUpgrade) Show(btnUpgrade->gameObject, unlocked);
  if (lblUnlockCost) lblUnlockCost->text = Localizator::Instance().GetString(LANG::Key::UNLOCK);
}

void VehicleSelect::NextVehicle() {
  if (vehicles.empty()) return;
  // Wraps at the end: with 5 cars, index 4 goes to (4 + 1) % 5 = 0.
  currentVehicleIndex = (currentVehicleIndex + 1) % static_cast<int32_t>(vehicles.size());
  for (VehicleModel* v : vehicles) Show(v->gameObject, false);
  ShowCurrentVehicle();
}

void VehicleSelect::PreviousVehicle() {
  if (vehicles.empty()) return;
  // Zero is handled apart, because 0 - 1 would give a negative index; with 5 cars it goes to 4.
  currentVehicleIndex =
      currentVehicleIndex == 0 ? static_cast<int32_t>(vehicles.size()) - 1 : currentVehicleIndex - 1;
  for (VehicleModel* v : vehicles) Show(v->gameObject, false);
  ShowCurrentVehicle();
}

void VehicleSelect::OnUnlockClicked() {
  if (!currentVehicle) return;
  PlayerData& player = PlayerData::Instance();
  const int32_t cost = currentVehicle->Record().cost;
  // Coins equal to the price are enough. With 300 coins a car at 500 only brings the notice; with
  // 800 it is unlocked and 300 remain.
  if (player.money < cost) {
    UIMessage::Show(VehicleUpgrade::NOT_ENOUGH_COINS);
    return;
  }
  currentVehicle->Unlock();
  currentVehicle->Load();
  player.money -= cost;
  player.Save();
  UpdateUI();
}

void VehicleSelect::OnRewardedAdUpdate(bool) {
  // Read again rather than trusted: the video may have been taken since.
  if (btnGift) Show(btnGift->gameObject, RewardedAd::Instance && RewardedAd::Instance->IsReady);
}

void VehicleSelect::videoUnlockCar() {
  // Without a video watched to the end (none on this platform) the car stays locked.
  PublisherAdSdk::ShowRewardedVideo([](bool watched) {
    // The answer comes after the click, when the garage may be gone, so the instance and its car
    // are looked up again here.
    if (!watched || !Instance || !Instance->currentVehicle) return;
    Instance->currentVehicle->Unlock();
    Instance->currentVehicle->Load();
    PlayerData::Instance().Save();
    Instance->UpdateUI();
  });
}

void VehicleSelect::OnPlayClicked() {
  MenuFlow::Go(MenuFlow::MAP_SELECT);
}

void VehicleSelect::OnBackClicked() {
  AdRequests::CloseNative("garage");
  MenuFlow::Go(MenuFlow::MAIN);
}

void VehicleSelect::OnMoreGamesClicked() {
  if (const auto& url = WebConfigurator::Instance().data.moreGamesStoreUrl) Links::Open(*url);
}

// Shows the stored choices before the panel opens. Init has to run first: it joins the buttons to
// their group and switches them off, which would undo an earlier selection.
void VehicleSelect::OpenSettings() {
  AdRequests::CloseNative("garage");
  AdRequests::Interstitial(119, 2);
  const PlayerData& player = PlayerData::Instance();
  if (steering) {
    steering->Init();
    const size_t i = static_cast<size_t>(player.steering);
    // A stored value past the end of the list selects no button here.
    if (i < steering->toggles.size()) steering->toggles[i]->SetOn(true);
  }
  if (transmission) {
    transmission->Init();
    const size_t i = static_cast<size_t>(player.transmission);
    if (i < transmission->toggles.size()) transmission->toggles[i]->SetOn(true);
  }
  Show(panelSettings.Get(), true);
}

// Also the way forward: it ends by going to the map selection. The group choices go into
// PlayerData, while each slider writes its own preference, so both have to be saved before the
// scene changes.
void VehicleSelect::CloseSettings() {
  AdRequests::Interstitial(163, 2);
  PlayerData& player = PlayerData::Instance();
  // The current value is the fallback, so a group without an active button leaves the setting as
  // it was.
  if (steering)
    player.steering =
        static_cast<PlayerSelection::Steering>(steering->ActiveId(static_cast<int>(player.steering)));
  if (transmission)
    player.transmission = static_cast<PlayerSelection::Transmission>(
        transmission->ActiveId(static_cast<int>(player.transmission)));
  player.Save();
  if (steeringSlider) steeringSlider->Save();
  if (servoSlider) servoSlider->Save();
  OnPlayClicked();
}

}  // namespace pv
