/*
 * Checks the pieces of the in-game interface one at a time: speedometer, star row, loading
 * overlay, vehicle controls, seat belt button and message panel. A fixture test builds a small
 * tree of game objects by hand, points the component's public fields at them, then calls the
 * component or ticks the engine so that its frame work runs. Results are read back from label
 * texts and active flags. Player data and localization are shared singletons, so the fixture
 * resets them around each test. The last test needs no scene and calls a static function with
 * plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "core/hud/GameUI.h"
#include "core/hud/HUDSpeedometer.h"
#include "core/hud/LevelStars.h"
#include "core/hud/MessagePanel.h"
#include "core/hud/UILoading.h"
#include "localization/Localizator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "sound/Sounds.h"

namespace pv {
namespace {

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    Localizator::Reset();
  }
  void TearDown() override {
    PlayerData::Reset();
    Localizator::Reset();
  }
  GameObject* Node(const std::string& name, GameObject* parent = nullptr) {
    return parent ? GameObject::Create(name, parent->transform) : GameObject::Create(name);
  }
  // Built with the fixture, so it exists before SetUp creates any state and outlives TearDown;
  // each test gets a fresh one.
  Engine engine;
};

TEST_F(HudTest, SpeedometerShowsTheCarsSpeedAndGearEveryFrame) {
  GameObject* player = Node("Car");
  // The dial is never handed the car and has to find it by itself, so the tag is in place before
  // the first tick.
  player->tag = "Player";
  auto* car = player->AddComponent<KVR_CarController>();
  car->SetEnabled(false);  // the test sets its speed and gear
  auto* dial = Node("Dial")->AddComponent<HUDSpeedometer>();
  dial->speedLabel = Node("Speed", dial->gameObject)->AddComponent<Text>();
  dial->gearLabel = Node("Gear", dial->gameObject)->AddComponent<Text>();
  const float nan = std::nanf("");
  // 26.9 reads "26", so fractions are cut, not rounded. 5000 stops at 999, and a negative speed or
  // NaN reads 0. Gear -1 is R, 0 is N, and the forward gears show their number, two digits
  // included.
  struct Case {
    float kmh;
    int gear;
    const char* speed;
    const char* gearText;
  } cases[] = {{26.9f, 1, "26", "1"}, {0.6f, -1, "0", "R"}, {5000, 0, "999", "N"},
               {nan, 12, "0", "12"},  {-3, 5, "0", "5"},    {999.9f, 2, "999", "2"}};
  for (const Case& c : cases) {
    car->speed = c.kmh;
    car->currentGear = c.gear;
    engine.Tick(0.02f);
    EXPECT_EQ(dial->speedLabel->text, c.speed) << c.kmh;
    EXPECT_EQ(dial->gearLabel->text, c.gearText) << c.gear;
    EXPECT_EQ(HUDSpeedometer::SpeedText(c.kmh), c.speed);
    EXPECT_EQ(HUDSpeedometer::GearText(c.gear), c.gearText);
  }
  // A label written by anything else shows the car again the next frame.
  dial->speedLabel->text = "88";
  // The last case left the car at 999.9, so its speed does not change here. A dial that wrote its
  // label only on a change would keep "88".
  engine.Tick(0.02f);
  EXPECT_EQ(dial->speedLabel->text, "999");
}

TEST_F(HudTest, StarRowLightsExactlyTheFirstCountStars) {
  auto* row = Node("Stars")->AddComponent<LevelStars>();
  for (int i = 0; i < 3; ++i) {
    row->starsOn.push_back(Node("On" + std::to_string(i), row->gameObject));
    row->starsOff.push_back(Node("Off" + std::to_string(i), row->gameObject));
  }
  // Counts outside the row are clamped: 5 lights all three stars and -1 lights none.
  struct Case {
    int count;
    const char* lit;  // per star: '1' lit, '0' unlit
  } cases[] = {{0, "000"}, {1, "100"}, {2, "110"}, {3, "111"}, {5, "111"}, {-1, "000"}};
  for (const auto& c : cases) {
    row->SetStars(c.count);
    for (int i = 0; i < 3; ++i) {
      // Star i is lit when i is below the count, and its off object must show the opposite. For
      // count 2 the string is "110", so star 2 has only its off object active.
      bool lit = c.lit[i] == '1';
      EXPECT_EQ(row->starsOn[i]->ActiveSelf(), lit) << c.count << " star " << i;
      EXPECT_EQ(row->starsOff[i]->ActiveSelf(), !lit) << c.count << " star " << i;
    }
  }
}

TEST_F(HudTest, LoadingOverlayShowsTheTipInUpperCaseAndHidesItWithoutOne) {
  GameObject* root = Node("Loading");
  auto* loading = root->AddComponent<UILoading>();
  loading->panelLoading = Node("Panel", root);
  loading->txtLoading = Node("Caption", loading->panelLoading)->AddComponent<Text>();
  loading->txtTip = Node("Tip", loading->panelLoading)->AddComponent<Text>();
  // Hidden first, so that IsShown below proves that the call opened the panel.
  loading->panelLoading->SetActive(false);

  // The static call finds this instance without being given it. The ß must become SS, which makes
  // the tip one letter longer, so upper-casing byte by byte would not pass.
  UILoading::ShowLoading(std::string("straße frei"));
  EXPECT_TRUE(loading->IsShown());
  EXPECT_EQ(loading->txtTip->text, "STRASSE FREI");
  EXPECT_TRUE(loading->txtTip->gameObject->ActiveSelf());
  EXPECT_EQ(loading->txtLoading->text, Localizator::Instance().GetString(LANG::Key::LOADING));

  // The tip of the earlier call must not linger: without one the label itself is switched off,
  // while the overlay is closed separately below.
  loading->Show(std::nullopt);
  EXPECT_FALSE(loading->txtTip->gameObject->ActiveSelf());
  UILoading::CloseLoading();
  EXPECT_FALSE(loading->IsShown());
}

TEST_F(HudTest, VehicleInterfaceShowsTheJoystickOnlyForJoystickSteering) {
  GameObject* root = Node("UI");
  auto* ui = root->AddComponent<GameUI>();
  ui->canvasKVR = Node("KVR", root);
  ui->panelSteeringJoystick = Node("Joystick", ui->canvasKVR);
  using S = PlayerSelection::Steering;
  // The joystick needs both an active interface and joystick steering. The third row follows one
  // that switched both objects on, so it proves that they are switched off again. ActiveSelf reads
  // the joystick's own flag, so hiding only the canvas around it would fail.
  struct Case {
    S steering;
    bool active, canvas, joystick;
  } cases[] = {
      {S::ARROWS, true, true, false},
      {S::JOYSTICK, true, true, true},
      {S::JOYSTICK, false, false, false},
      {S::TILTING, true, true, false},
  };
  for (const auto& c : cases) {
    PlayerData::Instance().steering = c.steering;
    ui->ShowVehicleUI(c.active);
    EXPECT_EQ(ui->canvasKVR->ActiveSelf(), c.canvas) << static_cast<int>(c.steering);
    EXPECT_EQ(ui->panelSteeringJoystick->ActiveSelf(), c.joystick) << static_cast<int>(c.steering);
  }
}

TEST_F(HudTest, SeatBeltButtonFastensOnceForTheRestOfTheDrive) {
  auto* sounds = Node("Sounds")->AddComponent<Sounds>();
  GameObject* root = Node("UI");
  auto* ui = root->AddComponent<GameUI>();
  ui->seatBelt = Node("SeatBelt", root)->AddComponent<Button>();
  engine.Tick(0.02f);  // Start wires the button
  EXPECT_FALSE(ui->seatbeltOK);
  EXPECT_TRUE(ui->seatBelt->Press());
  EXPECT_TRUE(ui->seatbeltOK);
  EXPECT_FALSE(ui->seatBelt->gameObject->ActiveSelf());
  // Stops the test when the count is wrong, because the next line indexes the list.
  ASSERT_EQ(sounds->audioSource->OneShots().size(), 1u);
  EXPECT_EQ(sounds->audioSource->OneShots()[0].clip, sounds->seatbelt);
  // Hidden, the button takes no second press.
  EXPECT_FALSE(ui->seatBelt->Press());
  EXPECT_TRUE(ui->seatbeltOK);
}

TEST_F(HudTest, MessagePanelShowsTheTextAndItsCloseButtonHidesIt) {
  GameObject* root = Node("Panel");
  // The panel starts inactive and the engine never ticks here, so ShowMessage has to activate the
  // root and the close button has to work without a frame having run.
  root->SetActive(false);
  auto* panel = root->AddComponent<MessagePanel>();
  panel->lblMessage = Node("Label", root)->AddComponent<Text>();
  panel->btnClose = Node("Close", root)->AddComponent<Button>();
  panel->ShowMessage("没有足够的金币");
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(panel->lblMessage->text, "没有足够的金币");
  EXPECT_TRUE(panel->btnClose->Press());
  EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
}  // namespace pv

namespace pv {
namespace {

// The share is (most - pending) / most: 3 pending of 4 gives 0.25. With nothing ever queued, 0 of
// 0 counts as done and gives 1 instead of dividing by zero.
TEST(LoadingProgress, IsTheShareOfTheQueuedLoadsThatAreDone) {
  const struct {
    size_t pending, most;
    float progress;
  } cases[] = {{2, 2, 0}, {1, 2, 0.5f}, {0, 2, 1}, {0, 0, 1}, {3, 4, 0.25f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(UILoading::Progress(c.pending, c.most), c.progress) << c.pending << "/" << c.most;
}

}  // namespace
}  // namespace pv
