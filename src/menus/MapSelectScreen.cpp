/*
 * Turns a click on a map plate into a stored choice and a scene change; the game mode held in
 * PlayerSelection decides both the next screen and whether the tip shows.
 */
#include "menus/MapSelectScreen.h"

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/controller/AdRequests.h"
#include "menus/MenuFlow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace pv {

void MapSelectScreen::Start() {
  PlayerData::Instance().EnableSounds();
  if (txtTip)
    txtTip->gameObject->SetActive(PlayerSelection::Instance().gameMode ==
                                  PlayerSelection::GameMode::FREE_RIDE);
}

void MapSelectScreen::OnMapClicked(int index) {
  // Stored before moving on, because PlayerSelection carries the choice into the next scene.
  PlayerSelection::Instance().map = index;
  OnForwardClicked();
}

void MapSelectScreen::OnForwardClicked() {
  switch (PlayerSelection::Instance().gameMode) {
    case PlayerSelection::GameMode::CAREER:
      AdRequests::Interstitial(121, 2);
      MenuFlow::Go(MenuFlow::LEVEL_SELECT);
      break;
    case PlayerSelection::GameMode::MULTIPLAYER:
      MenuFlow::Go(MenuFlow::MP_LOBBY);
      break;
    // Free ride ends up here.
    default:
      MenuFlow::Go(MenuFlow::GAME);
      break;
  }
}

void MapSelectScreen::OnBackClicked() {
  MenuFlow::Go(MenuFlow::VEHICLE_SELECT);
}

}  // namespace pv
