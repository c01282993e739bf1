/*
 * Registers the builders of the menu screens and holds three of them: splash, map selection and
 * level selection. Each takes the Root object of a new screen, puts the controlling component on
 * an object of its own and places the widgets under the root. Widgets that the component must
 * reach are stored in its fields, and in the two selection screens the button handlers call the
 * component back. Those handlers run after the builder has returned, so they capture pointers and
 * loop numbers by value.
 */
#include "menus/MenuScenes.h"

#include <string>

#include "core/MapSelector.h"
#include "core/hud/HUDWidgets.h"
#include "freeride/CoinController.h"
#include "menus/LevelPlate.h"
#include "menus/LevelSelector.h"
#include "menus/LogoManager.h"
#include "menus/MapSelectScreen.h"
#include "menus/MenuFlow.h"
#include "menus/MenuWidgets.h"
#include "menus/SplashScreen.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pv {

using W = HUDWidgets;
using M = MenuWidgets;

void MenuScenes::Register(Engine& engine) {
  // MP_LOBBY and GAME have names in MenuFlow but no builder in this table. A new menu screen built
  // in code needs both a name and a row.
  const std::pair<const char*, SceneManager::Builder> screens[] = {
      {MenuFlow::SPLASH, &BuildSplash},
      {MenuFlow::MAIN, &BuildMainMenu},
      {MenuFlow::VEHICLE_SELECT, &BuildGarage},
      {MenuFlow::MAP_SELECT, &BuildMapSelect},
      {MenuFlow::LEVEL_SELECT, &BuildLevelSelect},
  };
  for (const auto& [name, build] : screens) engine.Scenes().RegisterBuiltInScene(name, build);
}

bool MenuScenes::BuildSplash(Scene& scene) {
  GameObject* root = M::Screen(scene)->transform->Find("Root")->gameObject;
  W::Label(W::Place("Logo", root, {0.5f, 0.5f}, {0, 40}, {900, 140}), "PAVOLETTE", 110);
  W::Label(W::Place("Line", root, {0.5f, 0.5f}, {0, -60}, {900, 50}), "DRIVING SCHOOL", 34,
           Text::Alignment::MIDDLE_CENTER, {0.75f, 0.85f, 1, 1});
  GameObject* splash = scene.CreateObject("Splash");
  auto* screen = splash->AddComponent<SplashScreen>();
  screen->logo =
      W::Place("ChannelLogo", root, {0.5f, 0.5f}, {0, 40}, {600, 300}, false)->AddComponent<Image>();
  // The logo panel: age badge bottom left, the two notices along the bottom.
  auto* notices = splash->AddComponent<LogoManager>();
  // Sized by LogoManager's own constants, so the badge's layout follows a change there.
  notices->ageBadge = W::Place("AgeBadge", root, {0, 0}, {24, 24},
                               {LogoManager::BADGE_WIDTH, LogoManager::BADGE_HEIGHT}, false)
                          ->AddComponent<Image>();
  notices->lblLegalNotice =
      W::Label(W::Place("LegalNotice", root, {0.5f, 0}, {0, 60}, {900, 30}, false), "", 20);
  notices->lblAgeNotice = W::Label(W::Place("AgeNotice", root, {0.5f, 0}, {0, 24}, {900, 30}, false), "", 20);
  return true;
}

bool MenuScenes::BuildMapSelect(Scene& scene) {
  GameObject* root = M::Screen(scene)->transform->Find("Root")->gameObject;
  auto* screen = scene.CreateObject("MapSelect")->AddComponent<MapSelectScreen>();
  M::Title(root, LANG::Key::MAP_SELECT);
  // One colour for each map, indexed by the same m as the plates; a further map needs a colour
  // here and new positions below.
  static const Color tints[MapSelector::MAP_COUNT] = {
      {0.25f, 0.45f, 0.75f, 1}, {0.3f, 0.6f, 0.3f, 1}, {0.55f, 0.55f, 0.6f, 1}, {0.7f, 0.5f, 0.25f, 1}};
  for (int m = 0; m < MapSelector::MAP_COUNT; ++m) {
    const std::string name = MapSelector::GetMapName(m);
    std::string caption = name;
    // The cast to unsigned char is required: toupper has undefined behaviour for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    caption += "\n" + std::to_string(MapSelector::LevelsCount(m));
    // Plates 260 wide with centres 290 apart: m = 0 to 3 gives x = -435, -145, 145 and 435, a row
    // that is centred only for four maps.
    Button* plate = M::Action(
        "Map" + std::to_string(m), root, {0.5f, 0.5f}, {-435.0f + 290.0f * m, 10}, {260, 300}, caption,
        [screen, m] { screen->OnMapClicked(m); }, tints[m]);
    // A tall plate would size its caption by its height; the longest map name must fit its width.
    Text* label = W::CaptionOf(plate);
    label->fontSize = label->resizeTextMaxSize = 60;
    label->resizeTextMinSize = 30;
    // In free ride the plate also tells how many of the map's hidden coins were found.
    GameObject* coins = W::Place("Coins", plate->gameObject, {0.5f, 0}, {0, 16}, {130, 40});
    W::Label(W::Place("Mark", coins, {0, 0.5f}, {4, 0}, {34, 34}), "\u25CF", 28,
             Text::Alignment::MIDDLE_CENTER, {1.0f, 0.82f, 0.2f, 1});
    auto* found = coins->AddComponent<UICoinsCollected>();
    found->mapIndex = m;
    found->text = W::Label(W::Place("Count", coins, {1, 0.5f}, {-6, 0}, {86, 34}), "0/5", 28);
  }
  // MapSelectScreen::Start hides this outside free ride, so the field must be set by then.
  screen->txtTip = W::Localized(W::Place("Tip", root, {0.5f, 0}, {0, 150}, {1100, 50}),
                                LANG::Key::TIP_FREE_MODE_COINS, 26);
  M::Action(
      "Back", root, {0, 0}, {30, 30}, {220, 72}, LANG::Key::BACK, [screen] { screen->OnBackClicked(); },
      W::ACCENT)
      ->cancel = true;
  return true;
}

bool MenuScenes::BuildLevelSelect(Scene& scene) {
  GameObject* root = M::Screen(scene)->transform->Find("Root")->gameObject;
  auto* selector = scene.CreateObject("LevelSelect")->AddComponent<LevelSelector>();
  M::Title(root, LANG::Key::SELECT_LEVEL);
  GameObject* holder = W::Place("Plates", root, {0.5f, 0.5f}, {0, 20}, {900, 440});
  selector->levelPlatesHolder = holder;
  // Six plates a page: a divisor of every map's lesson count.
  for (int i = 0; i < 6; ++i) {
    // Three columns and two rows: i = 4 gives 4 % 3 = 1 and 4 / 3 = 1, so x = 0 and y = -110.
    const Vector2 at{-300.0f + 300.0f * (i % 3), 110.0f - 220.0f * (i / 3)};
    GameObject* plate = W::Place("Plate" + std::to_string(i), holder, {0.5f, 0.5f}, at, {260, 200});
    W::Frame(plate, {0.16f, 0.24f, 0.38f, 0.96f});
    plate->AddComponent<Button>();
    // LevelPlate gets no references here and registers no fields, so treat the names of the
    // children below as fixed.
    plate->AddComponent<LevelPlate>();
    // The inset of -6 lets the highlight stick out 6 units on each side, 272 by 212 around a plate
    // of 260 by 200. It takes no raycasts, so clicks reach the plate, and it stands first among
    // the children, beneath the texts.
    GameObject* light = W::Fill("Highlight", plate, -6, false);
    W::Frame(light, {1, 0.85f, 0.2f, 0.45f})->raycastTarget = false;
    light->transform->SetSiblingIndex(0);
    W::Label(W::Place("Level", plate, {0.5f, 0.5f}, {0, 25}, {200, 90}), "1", 72);
    W::Label(W::Place("Time", plate, {0.5f, 1}, {0, -8}, {200, 30}), "", 20);
    for (int k = 0; k < 3; ++k) {
      W::Label(W::Place("Star" + std::to_string(k + 1), plate, {0.5f, 0}, {-60.0f + 60.0f * k, 12}, {56, 56}),
               "\u2605", 48);
    }
    W::Label(W::Place("check", plate, {1, 1}, {-10, -8}, {50, 50}, false), "\u2714", 40,
             Text::Alignment::MIDDLE_CENTER, {0.35f, 0.95f, 0.4f, 1});
    GameObject* finalExam = W::Place("final", plate, {0.5f, 1}, {0, 18}, {230, 36}, false);
    W::Frame(finalExam, {0.85f, 0.2f, 0.2f, 1});
    W::Localized(W::Fill("Caption", finalExam, 2), LANG::Key::FINAL_EXAM, 22);
    // Made last so that its dark layer covers the number, time and stars of a locked lesson.
    GameObject* locked = W::Fill("disabled", plate, 0, false);
    W::Frame(locked, {0, 0, 0, 0.6f});
    W::Localized(W::Fill("Lock", locked), LANG::Key::LEVEL_LOCKED, 30);
  }
  M::Action(
      "Previous", root, {0, 0.5f}, {30, 20}, {90, 120}, "\u25C0",
      [selector] { selector->OnPreviusSetClicked(); }, W::ACCENT);
  M::Action(
      "NextSet", root, {1, 0.5f}, {-30, 20}, {90, 120}, "\u25B6",
      [selector] { selector->OnNextSetClicked(); }, W::ACCENT);
  M::Action(
      "Back", root, {0, 0}, {30, 30}, {220, 72}, LANG::Key::BACK, [selector] { selector->OnBackClicked(); },
      W::ACCENT)
      ->cancel = true;
  M::Action("Play", root, {1, 0}, {-30, 30}, {260, 72}, LANG::Key::PLAY,
            [selector] { selector->OnPlayClicked(); });
  return true;
}

}  // namespace pv
