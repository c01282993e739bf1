// From the splash to the drive: each row opens a screen, presses buttons or keys, and names the
// scene asked for next and what must be stored or chosen by then.
#include <functional>

#include "MenuFixture.h"
#include "core/PrefsKeys.h"
#include "core/controller/AdRequests.h"
#include "menus/MainMenu.h"
#include "menus/Shop.h"
#include "menus/UIToggleButton.h"
#include "menus/UIToggleGroup.h"
#include "menus/VehicleSelect.h"
#include "multiplayer/service/GameService.h"
#include "platform/input/Input.h"
#include "platform/system/Links.h"
#include "services/UpdateController.h"
#include "services/WebConfigurator.h"

namespace pv::test {
namespace {

using Mode = PlayerSelection::GameMode;

// The loop in the test opens `screen`, calls `act`, checks `stored` at once and only then runs two
// more frames before it looks at `next`. `what` serves as the label of a failure.
struct Step {
  const char* what;
  const char* screen;
  std::function<void()> act;  // presses and frames
  const char* next;           // scene asked for; the screen itself when nothing changes
  // Sees the state the presses and frames of `act` left, before the two extra frames; a row with
  // nothing further to check returns true.
  std::function<bool()> stored;
};

class MenuFlowTest : public MenuFixture {};

TEST_F(MenuFlowTest, EveryButtonLeadsToItsScreenAndStoresItsChoice) {
  // SetUp has already reset the selection and no row resets it again, so the rows can share this
  // one reference. What one row chooses is therefore still there for the next unless the loop or
  // the screen changes it.
  auto& sel = PlayerSelection::Instance();
  // Wraps a path into a step to be run later. The lambda keeps the pointer, not a copy of the
  // text, so pass string literals or something else that outlives the table.
  auto press = [](const char* path) { return [path] { EXPECT_TRUE(MenuFixture::Press(path)) << path; }; };
  // The rows run in order on one engine. The splash row's 60 frames of 0.02 s make 1.2 s, so the
  // one-second wait is over by the time the request is checked.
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
         // An empty id is the state of a player who has not signed in. This row names its own
         // screen as `next`, so the press must raise the panel without asking for a scene.
         PlayerData::Instance().playerId.clear();
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         EXPECT_TRUE(Press("Canvas/Root/PanelGameMode/Box/Multiplayer"));
       },
       "main", [] { return Shown("Canvas/Root/PanelSignIn"); }},
      {"multiplayer when signed in", "main",
       [] {
         // A non-empty id is enough to count as signed in here; no service is asked to sign in.
         PlayerData::Instance().playerId = "me";
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         EXPECT_TRUE(Press("Canvas/Root/PanelGameMode/Box/Multiplayer"));
       },
       "vehicle_select", [&] { return sel.gameMode == Mode::MULTIPLAYER; }},
      {"settings: sound off is stored on close", "main",
       [] {
         EXPECT_TRUE(Press("Canvas/Root/Settings"));
         EXPECT_TRUE(Press("Canvas/Root/PanelSettings/Box/Sound"));
         // The check after this press reads the setting with a default of 1, so a key that was
         // never written would read as sound on and fail the row.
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
         // The garage's own Next raised the settings panel; this second Next, inside the panel, is
         // the one that leads on to the maps.
         EXPECT_TRUE(Press("Canvas/Root/PanelSettings/Box/Next"));
       },
       "map_select",
       [&] {
         // The default of -1 tells a missing key from a stored choice. It matters most for the
         // gearbox, where the expected value is 0 and a default of 0 would pass with nothing
         // stored.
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
         // Replaces the CAREER set by the loop. It happens after the screen has opened, so the map
         // button has to go by the mode at the moment of the press.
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
         // The key is held for one frame so that the screen's update can see it, then released;
         // left down, it would still be held when the next row opens its screen.
         Input::SimulateKey(Input::Key::ESCAPE, true);
         Frames(1);
         Input::SimulateKey(Input::Key::ESCAPE, false);
       },
       "vehicle_select", [] { return true; }},
      {"lesson: a plate, then play after the overlay", "level_select",
       [this] {
         EXPECT_TRUE(Press("Canvas/Root/Plates/Plate4"));
         // Checked between the two presses: choosing the plate must already set the lesson, before
         // Play is pressed.
         EXPECT_EQ(PlayerSelection::Instance().level, 4);
         EXPECT_TRUE(Press("Canvas/Root/Play"));
         // Gives the overlay 15 frames of 0.02 s, which is 0.3 s, to finish before the drive is
         // asked for; the loop adds two more frames.
         Frames(15);
       },
       "game", [&] { return sel.level == 4; }},
      {"lesson: back forgets the lesson", "level_select", press("Canvas/Root/Back"), "map_select",
       [&] { return sel.level == -1; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Each row starts from career, because earlier rows leave free ride or multiplayer behind. A
    // row that needs another mode sets it in its `act`.
    sel.gameMode = Mode::CAREER;
    Open(s.screen);
    // Read after the screen has opened, since the last request may still be that of an earlier
    // row. A row that should go nowhere is compared with this value, not with an empty name.
    const std::string before = MenuFlow::LastRequested();
    s.act();
    EXPECT_TRUE(s.stored());
    Frames(2);
    // One side is made a std::string so that the texts are compared and not the two pointers.
    if (std::string(s.next) == s.screen) {
      EXPECT_EQ(MenuFlow::LastRequested(), before);
      EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), s.screen);
    } else {
      // Only the request is compared here. The target scene does not have to be active for the row
      // to pass.
      EXPECT_EQ(MenuFlow::LastRequested(), s.next);
    }
  }
}

TEST_F(MenuFlowTest, EscapeAtTheMainMenuClosesPanelsThenAsksAndLeaves) {
  Open("main");
  // One complete key press: down for a frame, up for a frame. The second frame lets the release be
  // seen, so that the next call counts as a new press and not as the same key still held.
  auto back = [this] {
    Input::SimulateKey(Input::Key::ESCAPE, true);
    Frames(1);
    Input::SimulateKey(Input::Key::ESCAPE, false);
    Frames(1);
  };
  EXPECT_TRUE(Press("Canvas/Root/Play"));
  // With a panel open, escape closes just that panel; the exit question must wait for the next
  // press.
  back();
  EXPECT_FALSE(Shown("Canvas/Root/PanelGameMode"));
  EXPECT_FALSE(Shown("Canvas/Root/PanelExit"));
  back();
  EXPECT_TRUE(Shown("Canvas/Root/PanelExit"));
  EXPECT_FALSE(engine.QuitRequested());
  EXPECT_TRUE(Press("Canvas/Root/PanelExit/Box/No"));
  EXPECT_FALSE(Shown("Canvas/Root/PanelExit"));
  back();
  // Press() returns false for a hidden button, so this also proves that escape raised the question
  // again after it had been answered with No.
  EXPECT_TRUE(Press("Canvas/Root/PanelExit/Box/Yes"));
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(MenuFlowTest, DrivingSettingsLightTheStoredChoiceOnly) {
  // Set before the screen opens, so that the settings panel finds the choice already there when it
  // is shown.
  PlayerData::Instance().steering = PlayerSelection::Steering::JOYSTICK;
  Open("vehicle_select");
  ASSERT_TRUE(Press("Canvas/Root/Next"));
  UIToggleGroup* steering = VehicleSelect::Instance->steering;
  // Index 3 is the joystick, the same position the Steering3 button stores. All the toggles are
  // checked, so a second lit one fails as well as a missing one.
  for (size_t i = 0; i < steering->toggles.size(); ++i)
    EXPECT_EQ(steering->toggles[i]->on->ActiveSelf(), i == 3) << i;
  // A radio toggle clicked while lit stays lit and still reports.
  int reported = -1;
  // The result tells three outcomes apart: -1 means the callback never ran, -2 that it ran with
  // the toggle off, and 3 that it reported itself as on. It refers to a local variable, so it must
  // not be called once this test has returned.
  steering->toggles[3]->onSelected = [&](int id, bool isOn) { reported = isOn ? id : -2; };
  steering->toggles[3]->OnClicked();
  EXPECT_EQ(reported, 3);
}

// An announced update shows its prompt until closed; a closed prompt stays closed on the next
// visit, a raised one shows again.
TEST_F(MenuFlowTest, TheUpdatePromptShowsWhenAnnouncedUntilClosed) {
  // The flag is static and the fixture does not reset it, so the test sets it both here and at its
  // end.
  UpdateController::NEW_VERSION_AVAILABLE = false;
  Open("main");
  EXPECT_FALSE(Shown("Canvas/Root/PanelUpdate"));
  // Fires the event directly, so the prompt is tested without loading a configuration.
  WebConfigurator::onUpdateAvailable.Invoke();
  EXPECT_TRUE(Shown("Canvas/Root/PanelUpdate"));
  EXPECT_TRUE(Press("Canvas/Root/PanelUpdate/Box/Later"));
  EXPECT_FALSE(Shown("Canvas/Root/PanelUpdate"));
  EXPECT_FALSE(UpdateController::NEW_VERSION_AVAILABLE);
  // Leaves the main menu and comes back, so that the next check sees a newly started menu deciding
  // whether to show the prompt.
  Open("vehicle_select");
  Open("main");
  EXPECT_FALSE(Shown("Canvas/Root/PanelUpdate"));
  // This time the prompt is raised and left open while the screen changes, which is the case that
  // must show it again on return.
  WebConfigurator::onUpdateAvailable.Invoke();
  Open("vehicle_select");
  Open("main");
  EXPECT_TRUE(Shown("Canvas/Root/PanelUpdate")) << "raised and not closed: shown on the next visit";
  // The prompt was left open, so the flag would otherwise carry over into later tests.
  UpdateController::NEW_VERSION_AVAILABLE = false;
}

// The menu's start does not raise the terms; asked for, they show until accepted, and accepting is
// stored, so asking again shows nothing.
TEST_F(MenuFlowTest, TheTermsShowWhenAskedUntilAcceptedOnce) {
  Open("main");
  EXPECT_FALSE(Shown("Canvas/Root/PanelTOS"));
  auto* menu = GameObject::FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  // Called directly because the start of the menu does not show the terms, as checked just above.
  menu->ShowTOS();
  EXPECT_TRUE(Shown("Canvas/Root/PanelTOS"));
  EXPECT_TRUE(Press("Canvas/Root/PanelTOS/Box/Web"));
  EXPECT_TRUE(Shown("Canvas/Root/PanelTOS")) << "the terms button only shows them";
  EXPECT_TRUE(Press("Canvas/Root/PanelTOS/Box/Accept"));
  EXPECT_FALSE(Shown("Canvas/Root/PanelTOS"));
  EXPECT_TRUE(Prefs::GetBool(PrefsKeys::TOS, false));
  PlayerData::Reset();  // a new run reads the store again
  Open("main");
  // The menu is looked up again: `menu` belongs to the scene that the second Open() replaced.
  GameObject::FindObjectOfType<MainMenu>()->ShowTOS();
  EXPECT_FALSE(Shown("Canvas/Root/PanelTOS")) << "accepted once: never again";
}

// The maker's buttons hand their addresses to the system's opener (replaced here): each row is a
// screen, the button pressed and the address that must arrive.
TEST_F(MenuFlowTest, TheMakersButtonsOpenTheirAddresses) {
  std::vector<std::string> opened;
  // The receiver refers to the local `opened`, so it has to be removed before this test returns.
  Links::SetReceiver([&](const std::string& url) { opened.push_back(url); });
  PlayerData::Instance().TOSAccepted = true;
  // Supplies the store id that the last row expects in its address; without one the garage hides
  // the button, as the end of the test shows.
  WebConfigurator::Instance().OnWebConfigurationLoaded(R"({"moreGamesStoreId":"com.kelvara.other"})");
  struct Row {
    const char* screen;
    std::function<void()> press;
    std::string address;
  };
  auto press = [](const char* path) { return [path] { EXPECT_TRUE(MenuFixture::Press(path)) << path; }; };
  const Row rows[] = {
      {"main", press("Canvas/Root/Contact"),
       "mailto:info@kelvara.com?subject=Pavolette%20%7C%20Android%20%7C%20v47&body="},
      {"main", press("Canvas/Root/Web"), "https://www.kelvara.com/?app=com.kelvara.pavolette"},
      {"main", press("Canvas/Root/Instagram"), "https://www.instagram.com/kelvaragames/"},
      {"main", press("Canvas/Root/Facebook"), "https://www.facebook.com/kelvaragames/"},
      {"main",
       [] {
         // The Now button can be pressed only while the prompt is shown, so the update is
         // announced first.
         WebConfigurator::onUpdateAvailable.Invoke();
         EXPECT_TRUE(Press("Canvas/Root/PanelUpdate/Box/Now"));
       },
       "https://play.google.com/store/apps/details?id=com.kelvara.pavolette"},
      {"vehicle_select", press("Canvas/Root/MoreGames"),
       "https://play.google.com/store/apps/details?id=com.kelvara.other"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.address);
    Open(r.screen);
    // Cleared after the screen has opened, so only the press counts. Comparing the whole list then
    // demands exactly one address, not just the right one among several.
    opened.clear();
    r.press();
    EXPECT_EQ(opened, std::vector<std::string>{r.address});
  }
  // Without a more-games page in the configuration the garage offers none.
  WebConfigurator::Reset();
  // The garage is opened afresh so that it starts with the configuration already gone.
  Open("vehicle_select");
  EXPECT_FALSE(Shown("Canvas/Root/MoreGames"));
  UpdateController::NEW_VERSION_AVAILABLE = false;
  // The receiver is static and would otherwise keep a reference to a list that no longer exists.
  Links::SetReceiver(nullptr);
}

// What each step asks of the publisher's ad SDK (which answers nothing here): placements with
// their delay, the SDK's numbered events and its interstitial timer, in order.
TEST_F(MenuFlowTest, EachStepAsksTheAdSdkForItsPlacement) {
  PlayerData::Instance().TOSAccepted = true;
  struct Row {
    const char* what;
    const char* screen;
    // Pressed in order without frames between them; an empty list means the screen is only left to
    // run.
    std::vector<const char*> presses;
    std::vector<std::string> asked;  // kind, with ":placement" for interstitials
  };
  const Row rows[] = {
      {"splash", "splash", {}, {"interstitial:120", "interstitial_timer"}},
      {"play, then close",
       "main",
       {"Canvas/Root/Play", "Canvas/Root/PanelGameMode/Box/Close"},
       {"event:905", "interstitial:118", "event:904"}},
      {"free ride",
       "main",
       {"Canvas/Root/Play", "Canvas/Root/PanelGameMode/Box/FreeRide"},
       {"event:905", "interstitial:118", "interstitial:160"}},
      {"garage, driving settings",
       "vehicle_select",
       {"Canvas/Root/Next", "Canvas/Root/PanelSettings/Box/Next"},
       {"interstitial:161", "native_close:garage", "interstitial:119", "interstitial:163"}},
      {"career map", "map_select", {"Canvas/Root/Map0"}, {"interstitial:121"}},
      {"rating", "main", {"Shop/PanelHaoPing/Box/Rate"}, {"event:907"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PlayerSelection::Instance().gameMode = Mode::CAREER;
    // Cleared before the load, so requests made by the screen itself on starting are part of the
    // expected list along with those of the presses.
    AdRequests::Reset();
    engine.Scenes().LoadScene(r.screen);
    // A row without presses, the splash, runs for 1.2 s so that its timed step is reached; the
    // others need just the 3 frames that start the screen.
    Frames(r.presses.empty() ? 60 : 3);
    // No press in the table leads to the rating panel, so it is switched on by hand, after the
    // frames in which the shop has started.
    if (std::string(r.what) == "rating") Shop::Instance->m_PanelHaoPing->SetActive(true);
    for (const char* p : r.presses) EXPECT_TRUE(Press(p)) << p;
    std::vector<std::string> asked;
    // Flattens each request to one text: kind "interstitial" with placement 118 becomes
    // "interstitial:118", while a kind such as "event:905" already carries its number and is taken
    // as it is.
    for (const AdRequests::Request& q : AdRequests::History())
      asked.push_back(q.kind == "interstitial" ? q.kind + ":" + std::to_string(q.placement) : q.kind);
    // Compares order and number as well as content, so a request made twice or too early fails the
    // row.
    EXPECT_EQ(asked, r.asked);
    for (const AdRequests::Request& q : AdRequests::History())
      if (q.kind == "interstitial") EXPECT_EQ(q.delay, 2);
  }
}

}  // namespace
}  // namespace pv::test
