#pragma once
// The one-time reward for rating the game: a panel offered when the ad SDK switches it on; a
// rating started from it and reported back earns the reward, which unlocks a car in the garage.
// One instance lives across scene changes.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Shop : public Component {
 public:
  static Shop* Instance;

  Ref<GameObject> m_PanelHaoPing;          // the rating offer
  Ref<GameObject> m_PanelHaoPingCallBack;  // the reward notice
  bool isCanShowHaoPingPanel = true;

  void Awake() override;
  void OnDestroy() override;

  void showHaoPingPanel();
  void hideHaopingPanel();
  void startHaoPing();
  // The player came back from the rating page (told by the ad SDK).
  void haoPingCallBack();
  void haoPingCallBackTip();
  static bool RewardEarned();

 private:
  bool ratingStarted = false;
};

}  // namespace pv
