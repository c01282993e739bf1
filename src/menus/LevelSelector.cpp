/*
 * Pages through the chosen map's lessons with a fixed set of plates and starts the game for the
 * selected one. Start collects the plates, whose number is the page size, and UpdateLevelPlates
 * refills them from firstLevelIndex. A click stores the level in PlayerSelection; play then starts
 * a countdown that Update finishes by loading the game.
 */
#include "menus/LevelSelector.h"

#include "core/LevelData.h"
#include "core/MapSelector.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "core/hud/UILoading.h"
#include "core/hud/UIMessage.h"
#include "localization/Localizator.h"
#include "menus/LevelPlate.h"
#include "menus/MenuFlow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace pv {

void LevelSelector::Start() {
  PlayerData::Instance().EnableSounds();
  const int map = PlayerSelection::Instance().map;
  // Unlocked before the plates are drawn, so the first lesson of a map can be entered without
  // earlier progress.
  LevelData::UnlockLevel(map, 0);
  Prefs::Save();
  levelPlates.clear();
  levelCount = MapSelector::LevelsCount(map);
  if (levelPlatesHolder) {
    Transform* holder = levelPlatesHolder->transform;
    for (int i = 0; i < holder->ChildCount(); ++i) {
      Transform* child = holder->GetChild(i);
      auto* plate = child->gameObject->GetComponent<LevelPlate>();
      if (!plate) continue;
      levelPlates.push_back(plate);
      if (auto* b = child->gameObject->GetComponent<Button>()) AddLevelClickListener(b, plate);
    }
  }
  levelPlatesCount = static_cast<int32_t>(levelPlates.size());
  UpdateLevelPlates(firstLevelIndex);
}

void LevelSelector::Update() {
  if (loadIn < 0) return;
  loadIn -= Time::DeltaTime();
  // Going below zero both triggers the load and marks the countdown as finished, so it fires once.
  if (loadIn >= 0) return;
  MenuFlow::Go(MenuFlow::GAME);
}

void LevelSelector::UpdateLevelPlates(int from) {
  const int map = PlayerSelection::Instance().map;
  for (size_t i = 0; i < levelPlates.size(); ++i) {
    const int index = from + static_cast<int>(i);
    levelPlates[i]->Initialize();
    // A page past the map's last lesson shows no plate there.
    levelPlates[i]->gameObject->SetActive(index < levelCount);
    // The level with index levelCount - 1 gets the final marker.
    levelPlates[i]->UpdatePlate(map, index, levelCount == index + 1);
  }
}

void LevelSelector::OnLevelClicked(LevelPlate* lp) {
  PlayerSelection::Instance().level = lp->levelIndex;
  // Redrawing clears the highlight on the plates, so the clicked one must be lit afterwards.
  UpdateLevelPlates(firstLevelIndex);
  if (lp->highlight) lp->highlight->SetActive(true);
}

void LevelSelector::AddLevelClickListener(Button* btn, LevelPlate* lp) {
  btn->onClick.AddListener([this, lp] { OnLevelClicked(lp); });
}

void LevelSelector::OnNextSetClicked() {
  // With 8 plates and 20 levels the pages start at 0, 8 and 16; from 16 the sum is 24, so the page
  // stays.
  if (firstLevelIndex + levelPlatesCount >= levelCount) return;
  firstLevelIndex += levelPlatesCount;
  UpdateLevelPlates(firstLevelIndex);
}

void LevelSelector::OnPreviusSetClicked() {
  if (firstLevelIndex == 0) return;
  firstLevelIndex -= levelPlatesCount;
  UpdateLevelPlates(firstLevelIndex);
}

void LevelSelector::OnPlayClicked() {
  if (PlayerSelection::Instance().level < 0) {
    UIMessage::Show(Localizator::Instance().GetString(LANG::Key::SELECT_LEVEL));
    return;
  }
  // A second press during the countdown must not restart it.
  if (loadIn >= 0) return;
  UILoading::ShowLoading();
  loadIn = LOAD_DELAY;
}

void LevelSelector::OnBackClicked() {
  // -1 means no lesson is chosen, which makes OnPlayClicked ask for one next time.
  PlayerSelection::Instance().level = -1;
  MenuFlow::Go(MenuFlow::MAP_SELECT);
}

}  // namespace pv
