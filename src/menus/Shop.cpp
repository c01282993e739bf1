/*
 * Runs the rating offer from panel to reward. The reward is a stored preference, so it outlasts
 * the session, while the flags that guard the offer live only in this object.
 */
#include "menus/Shop.h"

#include "core/Prefs.h"
#include "core/controller/AdRequests.h"
#include "menus/VehicleUpgrade.h"
#include "platform/closed/PublisherAdSdk.h"
#include "platform/scene/GameObject.h"

namespace pv {

Shop* Shop::Instance = nullptr;

namespace {
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void Shop::Awake() {
  // A second copy removes itself without touching Instance; OnDestroy makes the same comparison so
  // that its end does not clear the survivor.
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject);
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
}

void Shop::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool Shop::RewardEarned() {
  return Prefs::GetInt(VehicleUpgrade::PREFS_RATING_REWARD, 0) != 0;
}

void Shop::showHaoPingPanel() {
  if (PublisherAdSdk::GetState("310") != 1) return;
  if (!RewardEarned() && isCanShowHaoPingPanel) Show(m_PanelHaoPing.Get(), true);
}

// Hiding also ends the offer: nothing in this class sets the flag back to true.
void Shop::hideHaopingPanel() {
  Show(m_PanelHaoPing.Get(), false);
  isCanShowHaoPingPanel = false;
}

void Shop::startHaoPing() {
  ratingStarted = true;
  // The publisher's SDK opens the store's rating page on its event 907; this platform has none.
  AdRequests::Event("907");
}

void Shop::haoPingCallBack() {
  // A report counts only after startHaoPing, and only once for each start.
  if (!ratingStarted) return;
  ratingStarted = false;
  Prefs::SetInt(VehicleUpgrade::PREFS_RATING_REWARD, 1);
  Prefs::Save();
  hideHaopingPanel();
  Show(m_PanelHaoPingCallBack.Get(), true);
}

void Shop::haoPingCallBackTip() {
  Show(m_PanelHaoPingCallBack.Get(), false);
}

}  // namespace pv
