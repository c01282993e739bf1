// From the splash to the drive: each row opens a screen, presses buttons or keys, and names the
// scene asked for next and what must be stored or chosen by then.
#include <functional>

#include "MenuFixture.h"
#include "core/PrefsKeys.h"
#include "menus/UIToggleButton.h"
#include "menus/UIToggleGroup.h"
#include "menus/VehicleSelect.h"
#include "multiplayer/service/GameService.h"
#include "platform/input/Input.h"
#include "services/UpdateController.h"
#include "services/WebConfigurator.h"

namespace pv::test {
namespace {

using Mode = PlayerSelection::GameMode;

struct Step {
  const char* what;
  const char* screen;
  std::function<void()> act;  // presses and frames
  const char* next;           // scene asked for; the screen itself when nothing changes
  std::function<bool()> stored;
};

class MenuFlowTest : public MenuFixture {};

TEST_F(MenuFlowTest, EveryButtonLeadsToItsScreenAndStoresItsChoice) {
  auto& sel = PlayerSelection::Instance();
  auto press = [](const char* path) { return [path] { EXPECT_TRUE(MenuFixture::Press(path)) << path; }; };
  const Step steps[] = {
      {"the splash waits a second", "splash", [this] { Frames(60); }, "main", [] { return true; }},
      {"career", "main",
       [] {
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         EXPECT_TRUE(Press("Canvas/Root/PanelGameMode/Box/Career"));
       },
       "vehicle_select", [&] { return sel.gameMode == Mode::CAREER; }},
      {"free ride after the character", "main",
       [] {
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         EXPECT_TRUE(Press("Canvas/Root/PanelGameMode/Box/FreeRide"));
         EXPECT_TRUE(Press("Canvas/Root/PanelCharacter/Box/Character1"));
       },
       "vehicle_select", [&] { return sel.gameMode == Mode::FREE_RIDE && sel.character == 1; }},
      {"multiplayer without a sign-in asks for one", "main",
       [] {
         PlayerData::Instance().playerId.clear();
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         EXPECT_TRUE(Press("Canvas/Root/PanelGameMode/Box/Multiplayer"));
       },
       "main", [] { return Shown("Canvas/Root/PanelSignIn"); }},
      {"multiplayer when signed in", "main",
       [] {
         PlayerData::Instance().playerId = "me";
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         EXPECT_TRUE(Press("Canvas/Root/PanelGameMode/Box/Multiplayer"));
       },
       "vehicle_select", [&] { return sel.gameMode == Mode::MULTIPLAYER; }},
      {"settings: sound off is stored on close", "main",
       [] {
         EXPECT_TRUE(Press("Canvas/Root/Settings"));
         EXPECT_TRUE(Press("Canvas/Root/PanelSettings/Box/Sound"));
         EXPECT_TRUE(Press("Canvas/Root/PanelSettings/Box/Close"));
       },
       "main",
       [] { return Prefs::GetInt(PrefsKeys::SOUNDS, 1) == 0 && !Shown("Canvas/Root/PanelSettings"); }},
      {"garage: back", "vehicle_select", press("Canvas/Root/Back"), "main", [] { return true; }},
      {"garage: driving settings, joystick and manual", "vehicle_select",
       [] {
         EXPECT_TRUE(Press("Canvas/Root/Next"));
         EXPECT_TRUE(Shown("Canvas/Root/PanelSettings"));
         EXPECT_TRUE(Press("Canvas/Root/PanelSettings/Box/Steering/Steering3"));
         EXPECT_TRUE(Press("Canvas/Root/PanelSettings/Box/Gearbox/Gearbox0"));
         EXPECT_TRUE(Press("Canvas/Root/PanelSettings/Box/Next"));
       },
       "map_select",
       [&] {
         return Prefs::GetInt(PrefsKeys::STEERING, -1) == 3 && Prefs::GetInt(PrefsKeys::GEARBOX, -1) == 0 &&
                Prefs::HasKey("slider_steering") && sel.vehicle == VehicleData::VehicleIndex::GOLF_GTI;
       }},
      {"map: career goes to the lessons", "map_select",
       [&] {
         sel.gameMode = Mode::CAREER;
         EXPECT_TRUE(Press("Canvas/Root/Map2"));
       },
       "level_select", [&] { return sel.map == 2; }},
      {"map: free ride goes to the drive", "map_select",
       [&] {
         sel.gameMode = Mode::FREE_RIDE;
         EXPECT_TRUE(Press("Canvas/Root/Map1"));
       },
       "game", [&] { return sel.map == 1; }},
      {"map: multiplayer goes to the lobby", "map_select",
       [&] {
         sel.gameMode = Mode::MULTIPLAYER;
         EXPECT_TRUE(Press("Canvas/Root/Map3"));
       },
       "mp_lobby", [&] { return sel.map == 3; }},
      {"map: escape is back", "map_select",
       [this] {
         Input::SimulateKey(Input::Key::ESCAPE, true);
         Frames(1);
         Input::SimulateKey(Input::Key::ESCAPE, false);
       },
       "vehicle_select", [] { return true; }},
      {"lesson: a plate, then play after the overlay", "level_select",
       [this] {
         EXPECT_TRUE(Press("Canvas/Root/Plates/Plate4"));
         EXPECT_EQ(PlayerSelection::Instance().level, 4);
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         Frames(15);
       },
       "game", [&] { return sel.level == 4; }},
      {"lesson: back forgets the lesson", "level_select", press("Canvas/Root/Back"), "map_select",
       [&] { return sel.level == -1; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    sel.gameMode = Mode::CAREER;
    Open(s.screen);
    const std::string before = MenuFlow::LastRequested();
    s.act();
    EXPECT_TRUE(s.stored());
    Frames(2);
    if (std::string(s.next) == s.screen) {
      EXPECT_EQ(MenuFlow::LastRequested(), before);
      EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), s.screen);
    } else {
      EXPECT_EQ(MenuFlow::LastRequested(), s.next);
    }
  }
}

TEST_F(MenuFlowTest, EscapeAtTheMainMenuClosesPanelsThenAsksAndLeaves) {
  Open("main");
  auto back = [this] {
    Input::SimulateKey(Input::Key::ESCAPE, true);
    Frames(1);
    Input::SimulateKey(Input::Key::ESCAPE, false);
    Frames(1);
  };
  EXPECT_TRUE(Press("Canvas/Root/Play"));
  back();
  EXPECT_FALSE(Shown("Canvas/Root/PanelGameMode"));
  EXPECT_FALSE(Shown("Canvas/Root/PanelExit"));
  back();
  EXPECT_TRUE(Shown("Canvas/Root/PanelExit"));
  EXPECT_FALSE(engine.QuitRequested());
  EXPECT_TRUE(Press("Canvas/Root/PanelExit/Box/No"));
  EXPECT_FALSE(Shown("Canvas/Root/PanelExit"));
  back();
  EXPECT_TRUE(Press("Canvas/Root/PanelExit/Box/Yes"));
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(MenuFlowTest, DrivingSettingsLightTheStoredChoiceOnly) {
  PlayerData::Instance().steering = PlayerSelection::Steering::JOYSTICK;
  Open("vehicle_select");
  ASSERT_TRUE(Press("Canvas/Root/Next"));
  UIToggleGroup* steering = VehicleSelect::Instance->steering;
  for (size_t i = 0; i < steering->toggles.size(); ++i)
    EXPECT_EQ(steering->toggles[i]->on->ActiveSelf(), i == 3) << i;
  // A radio toggle clicked while lit stays lit and still reports.
  int reported = -1;
  steering->toggles[3]->onSelected = [&](int id, bool isOn) { reported = isOn ? id : -2; };
  steering->toggles[3]->OnClicked();
  EXPECT_EQ(reported, 3);
}

// An announced update shows its prompt until closed; a closed prompt stays closed on the next
// visit, a raised one shows again.
TEST_F(MenuFlowTest, TheUpdatePromptShowsWhenAnnouncedUntilClosed) {
  UpdateController::NEW_VERSION_AVAILABLE = false;
  Open("main");
  EXPECT_FALSE(Shown("Canvas/Root/PanelUpdate"));
  WebConfigurator::onUpdateAvailable.Invoke();
  EXPECT_TRUE(Shown("Canvas/Root/PanelUpdate"));
  EXPECT_TRUE(Press("Canvas/Root/PanelUpdate/Box/Later"));
  EXPECT_FALSE(Shown("Canvas/Root/PanelUpdate"));
  EXPECT_FALSE(UpdateController::NEW_VERSION_AVAILABLE);
  Open("vehicle_select");
  Open("main");
  EXPECT_FALSE(Shown("Canvas/Root/PanelUpdate"));
  WebConfigurator::onUpdateAvailable.Invoke();
  Open("vehicle_select");
  Open("main");
  EXPECT_TRUE(Shown("Canvas/Root/PanelUpdate")) << "raised and not closed: shown on the next visit";
  UpdateController::NEW_VERSION_AVAILABLE = false;
}

}  // namespace
}  // namespace pv::test
