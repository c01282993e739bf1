#pragma once
// The garage: one car at a time on the orbit camera, its price and lock, unlocking with coins,
// and the driving-settings panel on the way to the map selection.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class RewardDialog;
class Text;
class UISliderController;
class UIToggleGroup;
class VehicleModel;

class VehicleSelect : public Component {
 public:
  static VehicleSelect* Instance;
  // Browsing position of the car that the rating reward unlocks.
  static constexpr int32_t RATING_REWARD_INDEX = 4;

  std::vector<VehicleModel*> vehicles;  // browsing order
  int32_t currentVehicleIndex = 0;
  VehicleModel* currentVehicle = nullptr;
  Ref<Text> lblName;  // the shown car's name
  Ref<Text> lblCost;
  Ref<GameObject> panelSelect;
  Ref<GameObject> panelLocked;
  Ref<Button> btnUnlock;
  Ref<Text> lblUnlockCost;
  Ref<Button> btnNext;
  Ref<Button> btnBack;
  Ref<Button> btnVehicleNext;
  Ref<Button> btnVehicleBack;
  Ref<Button> btnSettingsNext;
  Ref<GameObject> panelSettings;
  UIToggleGroup* steering = nullptr;
  UIToggleGroup* transmission = nullptr;
  UISliderController* steeringSlider = nullptr;
  UISliderController* servoSlider = nullptr;
  Ref<Button> btnUpgrade;         // shown only for an unlocked car
  Ref<Button> btnVideoUnlock;     // on the lock overlay: a rewarded video unlocks the car
  Ref<Button> btnGift;            // shown while a rewarded video is ready
  Ref<RewardDialog> panelReward;  // the gift dialog it opens
  Ref<Button> btnMoreGames;       // shown when the web configuration names a more-games page

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowCurrentVehicle();
  void UpdateUI();
  void NextVehicle();
  void PreviousVehicle();
  void OnUnlockClicked();
  // Unlocks the shown car for free once a rewarded video was watched to the end.
  void videoUnlockCar();
  void OnRewardedAdUpdate(bool status);
  void OnPlayClicked();
  void OnBackClicked();
  // The continue button: the driving settings panel.
  void OnNextClicked() { OpenSettings(); }
  // Opens the more-games page of the web configuration; nothing when it names none.
  void OnMoreGamesClicked();
  void OpenSettings();
  void CloseSettings();
  bool CurrentUnlocked() const;
};

}  // namespace pv
