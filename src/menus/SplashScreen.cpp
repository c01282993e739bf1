/*
 * Starts the ad SDK, shows its channel logo if there is one, and after a short wait requests an
 * interstitial and moves on to the main menu.
 */
#include "menus/SplashScreen.h"

#include "core/GameSettings.h"
#include "core/controller/AdRequests.h"
#include "menus/MenuFlow.h"
#include "platform/closed/PublisherAdSdk.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace pv {

void SplashScreen::Awake() {
  PublisherAdSdk::Init(GameSettings::identifier);
}

void SplashScreen::OnEnable() {
  if (!logo) return;
  logo->sprite = PublisherAdSdk::GetChannelData().logoTexture;
  logo->gameObject->SetActive(!logo->sprite.empty());
}

void SplashScreen::Update() {
  if (leaving) return;
  shown += Time::DeltaTime();
  if (shown < SHOW_TIME) return;
  // Set before the requests, so later frames cannot repeat them while the scene changes.
  leaving = true;
  AdRequests::Interstitial(120, 2);
  AdRequests::StartInterstitialTimer();
  MenuFlow::Go(MenuFlow::MAIN);
}

}  // namespace pv
