// The start of a drive by mode, the live score display, pause and resume, and leaving the drive.
#include "../../platform/engine/FrameViewer.h"
#include "DriveFixture.h"
#include "cameras/KVR_CameraV2.h"
#include "cameras/SmoothCamera.h"
#include "core/KVR_ChangableColor.h"
#include "core/LevelData.h"
#include "core/MultiplayerRace.h"
#include "core/PlayerData.h"
#include "core/VehicleData.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "core/hud/UILoading.h"
#include "localization/Localizator.h"
#include "multiplayer/ReplayRecorder.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_Customization.h"
#include "platform/vehicle/KVR_Settings.h"
#include "platform/vehicle/VehicleBody.h"
#include "player/Player.h"
#include "rules/Score.h"
#include "sound/Sounds.h"

namespace pv {
namespace {

using Mode = PlayerSelection::GameMode;

// Runs the career start in two stages: what Begin leaves on screen and in the scene, then what
// PressStart changes. The engine and control flags are read in both stages, so the false checks
// have to stay before the press.
TEST_F(DriveFixture, CareerStartSpawnsTheCarAtStartAndWaitsForThePlayer) {
  engine.AddModule<test::FrameViewer>();  // the frames are drawn: the chase camera shows the car
  // Both preferences are written before Begin because the started drive must already reflect them:
  // joystick panel on and arrows off, manual panel on and automatic off, with KVR_Settings
  // agreeing.
  PlayerData::Instance().steering = PlayerSelection::Steering::JOYSTICK;
  PlayerData::Instance().transmission = PlayerSelection::Transmission::MANUAL;
  ASSERT_TRUE(Begin(Mode::CAREER, 0, 0));
  GameUI* ui = GameUI::Instance;
  GameController* gc = GameController::Instance;
  // The title counts from one, so level index 0 reads as 1.
  EXPECT_EQ(ui->panelStartTitle->text, "关卡 1");
  EXPECT_TRUE(ui->panelStartButtons->ActiveSelf());
  EXPECT_FALSE(UILoading::Instance->IsShown());
  EXPECT_TRUE(ui->panelStars->ActiveSelf());
  EXPECT_FALSE(ui->canvasTPS->ActiveSelf());
  EXPECT_FALSE(ui->FuelGauge->ActiveSelf());
  EXPECT_TRUE(ui->panelSteeringJoystick->ActiveSelf());
  EXPECT_FALSE(ui->panelSteeringArrows->ActiveSelf());
  EXPECT_TRUE(ui->panelManualTransmission->ActiveSelf());
  EXPECT_FALSE(ui->panelAutoTransmission->ActiveSelf());
  EXPECT_TRUE(KVR_Settings::Instance().useJoystickForSteering);
  EXPECT_FALSE(KVR_Settings::Instance().useAutomaticGear);
  EXPECT_FALSE(gc->tpsCamera->gameObject->ActiveSelf());
  // The sound player hangs below the chase camera, so it moves with that camera and shares the
  // fate of its object. The free-ride test relies on this too.
  EXPECT_EQ(Sounds::Instance->transform->Parent(), gc->kvrCamera->transform);

  // The car stands at "Start" in the map scene, engine off until start is pressed.
  GameObject* car = Player::Instance->gameObject;
  EXPECT_EQ(car->GetScene()->Name(), "city");
  EXPECT_NEAR(car->transform->Position().z, 0, 0.2f);
  EXPECT_FALSE(Car()->engineRunning);
  EXPECT_FALSE(Car()->canControl);
  // The chase camera follows the spawned car and is switched on.
  auto* chase = dynamic_cast<KVR_CameraV2*>(gc->kvrCamera.Get());
  // The cast gives null when kvrCamera holds another camera type; the fatal check ends the test
  // before the pointer is used below.
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(chase->playerCar, Car());
  EXPECT_TRUE(chase->isRendering);
  // Smaller z counts as behind. With the car within 0.2 of z = 0, the camera has to stand below
  // roughly z = -4.
  EXPECT_LT(chase->transform->Position().z, car->transform->Position().z - 4) << "behind the car";
  EXPECT_EQ(gc->totalDirections, 0);
  // Career-only content stays, free-ride-only content removed itself.
  EXPECT_NE(GameObject::Find("CareerOnlyCones"), nullptr);
  EXPECT_EQ(GameObject::Find("FreeRideOnlyKiosk"), nullptr);

  ASSERT_TRUE(PressStart());
  EXPECT_FALSE(ui->panelStart->ActiveSelf());
  EXPECT_TRUE(Car()->engineRunning);
  EXPECT_TRUE(Car()->canControl);
  // A career drive is recorded from the press of start, and the recorded object must be the
  // spawned car itself.
  EXPECT_EQ(ReplayRecorder::Instance->mode, ReplayRecorder::Mode::Record);
  EXPECT_EQ(ReplayRecorder::Instance->recordVehicle, car);
}

// Free ride has no start panel to wait on, so driveStarted is already true after Begin. The checks
// mirror the career test with the on-foot interface, camera and scene content swapped in.
TEST_F(DriveFixture, FreeRideStartsOnFootWithoutRecording) {
  // The city's free-ride scene: the test lesson's content under that name.
  engine.Scenes().RegisterScene("free", [](Scene& s) {
    // The scene has to be registered before Begin asks for it. The callback answers with a bool,
    // so the load result is reduced to whether it succeeded.
    return SceneLoader::LoadSceneFile(std::filesystem::path(PAVOLETTE_TEST_ASSETS) / "scenes/L0.json", s)
        .ok();
  });
  ASSERT_TRUE(Begin(Mode::FREE_RIDE, 0, 0));
  GameUI* ui = GameUI::Instance;
  GameController* gc = GameController::Instance;
  EXPECT_FALSE(ui->panelStart->ActiveSelf()) << "a free ride has no lesson to explain";
  EXPECT_TRUE(gc->driveStarted);
  EXPECT_TRUE(ui->canvasTPS->ActiveSelf());
  EXPECT_FALSE(ui->canvasKVR->ActiveSelf());
  EXPECT_FALSE(ui->panelStars->ActiveSelf());
  EXPECT_FALSE(ui->lblXP->gameObject->ActiveSelf());
  EXPECT_TRUE(gc->tpsCamera->gameObject->ActiveSelf());
  EXPECT_FALSE(dynamic_cast<KVR_CameraV2*>(gc->kvrCamera.Get())->isRendering)
      << "on foot: the follow camera shows";
  ASSERT_TRUE(gc->character);
  EXPECT_EQ(gc->tpsCamera->target, gc->character) << "the follow camera watches the character";
  EXPECT_LT(math::Magnitude(gc->character->transform->Position() - Car()->transform->Position()), 3.0f)
      << "the character starts beside the car";
  // The sound player under the chase camera still plays on foot (a coin, a pedestrian).
  EXPECT_TRUE(Sounds::Instance->audioSource->IsActiveAndEnabled());
  EXPECT_TRUE(Car()->useDamage);
  EXPECT_EQ(GameObject::Find("CareerOnlyCones"), nullptr);
  EXPECT_NE(GameObject::Find("FreeRideOnlyKiosk"), nullptr);
  // The same press that starts the engine and the recording in a career drive must leave both off
  // here.
  ASSERT_TRUE(PressStart());
  EXPECT_FALSE(Car()->engineRunning) << "free ride starts on foot";
  EXPECT_EQ(ReplayRecorder::Instance->mode, ReplayRecorder::Mode::Idle);

  // A pedestrian hit in free ride fails the drive with the experience label hidden.
  gc->LevelFailed(Localizator::Instance().GetString(LANG::Key::KILLED_SOMEONE) + "!", -100);
  EXPECT_TRUE(gc->levelFailed);
  EXPECT_FALSE(ui->lblLevelFailedXp->gameObject->ActiveSelf());
}

// The counterpart of the race test below, which registers a race first. With none registered, the
// start must stop before the map is loaded and before a player exists.
TEST_F(DriveFixture, MultiplayerRefusesToStartWithoutTheRaceController) {
  // The capture has to exist before Begin, since the warning is logged during that call.
  LogCapture log;
  Begin(Mode::MULTIPLAYER, 0, 0);
  EXPECT_TRUE(log.Contains(Log::Level::WARNING, "no race controller in the game scene"));
  EXPECT_EQ(Player::Instance, nullptr);
  EXPECT_EQ(engine.Scenes().GetSceneByName("city"), nullptr);
}

TEST_F(DriveFixture, LiveStarsFollowTheViolationCount) {
  ASSERT_TRUE(Begin(Mode::CAREER));
  ASSERT_TRUE(PressStart());
  GameUI* ui = GameUI::Instance;
  struct Case {
    int violations;
    // Character i stands for star i, with '1' for lit. Stars go out from the right, one for each
    // violation: 1 gives "110". The count 7 checks that more violations than stars still means
    // none lit.
    const char* shown;
  } cases[] = {{0, "111"}, {1, "110"}, {2, "100"}, {3, "000"}, {7, "000"}};
  for (const auto& c : cases) {
    // The score fields are written directly, without pushing an event, so this passes only if the
    // display reads them afresh during the tick.
    Score::Instance->violationCount = c.violations;
    Score::Instance->xp = 10 * c.violations;
    engine.Tick(0.02f);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ui->activeStars[i]->ActiveSelf(), c.shown[i] == '1') << c.violations;
    EXPECT_EQ(ui->lblXP->text, std::to_string(10 * c.violations));
  }
}

// Event times are measured from the press of start. The long wait beforehand makes the two
// possible origins give different labels.
TEST_F(DriveFixture, TheFailedPanelTimesEventsFromTheStartButtonNotTheScene) {
  ASSERT_TRUE(Begin(Mode::CAREER));
  engine.RunFrames(200, 0.02f);  // four seconds on the start panel
  ASSERT_TRUE(PressStart());
  // 75 frames of 0.02 s are 1.5 s, shown as 0:01; 100 more make 3.5 s, shown as 0:03. Counted from
  // the scene's start, the 4 s wait would turn these into 0:05 and 0:07. The half seconds keep
  // both events away from a change of the shown second.
  engine.RunFrames(75, 0.02f);
  Score::PushEvent(Score::Event::Create(-10, "-10 X!"));
  engine.RunFrames(100, 0.02f);
  Score::PushEvent(Score::Event::Create(-20, "-20 Y!"));
  GameController::Instance->LevelFailed("Z", -5);
  const std::string& events = GameUI::Instance->failedEvents->text;
  // Only the first line is compared, which also fixes the order: the earlier event comes first.
  // The second event is merely searched for, so other lines may follow it.
  EXPECT_EQ(events.substr(0, events.find('\n')), "0:01  -10 X!") << events;
  EXPECT_NE(events.find("0:03  -20 Y!"), std::string::npos) << events;
}

TEST_F(DriveFixture, PauseStopsTimeAndSoundAndResumeBringsThemBack) {
  ASSERT_TRUE(Begin(Mode::CAREER));
  ASSERT_TRUE(PressStart());
  ASSERT_TRUE(UIButton("CanvasKVR/Pause")->Press());
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(AudioListener::IsPaused());
  EXPECT_TRUE(GameUI::Instance->panelPaused->ActiveSelf());
  // Taken after the pause, so the ten frames below run wholly at time scale 0. Game time must then
  // be exactly equal, not just close.
  double before = Time::GameTime();
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(Time::GameTime(), before);

  ASSERT_TRUE(UIButton("PanelPaused/Buttons/Resume")->Press());
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(AudioListener::IsPaused());
  EXPECT_FALSE(GameUI::Instance->panelPaused->ActiveSelf());
}

TEST_F(DriveFixture, RestartBuildsAFreshDriveAndQuitGoesToTheMainMenu) {
  bool mainLoaded = false;
  // The assignment yields true, so one expression both notes the load and reports success to the
  // scene loader.
  engine.Scenes().RegisterScene("main", [&](Scene&) { return mainLoaded = true; });
  ASSERT_TRUE(Begin(Mode::CAREER));
  ASSERT_TRUE(PressStart());
  GameController::Instance->LevelFailed("X", -5);
  ASSERT_TRUE(UIButton("PanelLevelFailed/Buttons/Restart")->Press());
  // Restarting takes some frames, during which GameUI::Instance can be null, hence the null check
  // first. The old interface cannot end the wait early, because its start panel was hidden by
  // PressStart. The limit of 30 ticks keeps a broken restart from looping forever.
  for (int i = 0; i < 30 && !(GameUI::Instance && GameUI::Instance->panelStart->ActiveSelf()); ++i)
    engine.Tick(0.02f);
  ASSERT_NE(GameController::Instance, nullptr);
  EXPECT_FALSE(GameController::Instance->levelFailed);
  // The failed drive must leave nothing behind: the new score is enabled and counts from zero.
  EXPECT_TRUE(Score::Instance->IsEnabled());
  EXPECT_EQ(Score::Instance->violationCount, 0);

  ASSERT_TRUE(PressStart());
  ASSERT_TRUE(UIButton("CanvasKVR/Pause")->Press());
  ASSERT_TRUE(UIButton("PanelPaused/Buttons/Quit")->Press());
  // Time scale is global and outlives the scene, so quitting from the pause panel has to restore
  // it, or the main menu would stand still.
  EXPECT_EQ(Time::TimeScale(), 1);
  // The scene change finishes over the following frames, after which the static controller pointer
  // must be cleared.
  engine.RunFrames(3, 0.02f);
  EXPECT_TRUE(mainLoaded);
  EXPECT_EQ(GameController::Instance, nullptr);
}

TEST_F(DriveFixture, TheSpawnedCarWearsItsStoredWheelsAndPaint) {
  const auto& golf = VehicleData::Instance().Get(VehicleData::VehicleIndex::GOLF_GTI);
  // Wheels and paint are stored before Begin, because the car takes them on when it is spawned.
  golf.SetActiveWheels(1);
  golf.SetActiveColor(2);
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  GameObject* car = Player::Instance->gameObject;
  // Exactly four, so a missing wheel and a leftover extra one both fail.
  EXPECT_EQ(car->GetComponentsInChildren<KVR_CustomWheel>().size(), 4u);
  auto* body = car->GetComponentInChildren<VehicleBody>();
  ASSERT_NE(body, nullptr);
  // The stored paint is an index into the shared colour table: index 2 has to arrive on the body
  // as that entry's colour.
  EXPECT_EQ(body->color, KVR_ChangableColor::Instance().colors[2].color);
}

// Records what the game controller asks of the race.
struct FakeRace : MultiplayerRace {
  // Call names in the order they arrive, so a test can check sequence as well as presence.
  std::vector<std::string> calls;
  int xp = 0, money = 0, stars = 0;
  // Registers itself as the current race for its own lifetime. The destructor withdraws it, so no
  // later test reaches a destroyed object. It must be constructed before Begin.
  FakeRace() { SetCurrent(this); }
  ~FakeRace() override { SetCurrent(nullptr); }
  void LoadMatch() override { calls.push_back("LoadMatch"); }
  void InitVehicle() override { calls.push_back("InitVehicle"); }
  void StartGame() override {
    // The suffix records whether the engine was already running at the moment of the call. A plain
    // "StartGame" therefore proves that the race was started first.
    calls.push_back(std::string("StartGame") +
                    (Player::Instance->carController->engineRunning ? "+engine" : ""));
  }
  void OnPlayerFinished(int x, int m, int s) override {
    calls.push_back("OnPlayerFinished");
    xp = x, money = m, stars = s;
  }
};

// Follows a race from loading to the result. The outcome goes to the race object, while the
// player's own experience, money and level progress stay as they were.
TEST_F(DriveFixture, ARaceStartsBesideTheGhostAndHandsTheResultToTheRace) {
  FakeRace race;
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::MULTIPLAYER));
  // The whole list is compared, so the match has to load before the vehicle is set up, and nothing
  // else may be called before start.
  EXPECT_EQ(race.calls, (std::vector<std::string>{"LoadMatch", "InitVehicle"}));
  EXPECT_NEAR(Player::Instance->transform->Position().x, 3.0f, 0.05f) << "3 units right of the start";
  const int xpBefore = PlayerData::Instance().xp, moneyBefore = PlayerData::Instance().money;

  ASSERT_TRUE(PressStart());
  EXPECT_EQ(race.calls.back(), "StartGame") << "the ghost starts before the engine";
  EXPECT_TRUE(Car()->engineRunning);
  EXPECT_EQ(ReplayRecorder::Instance->mode, ReplayRecorder::Mode::Idle);
  engine.RunFrames(10, 0.02f);
  Score::Instance->xp = 90;
  // One violation costs one of three stars, so the race must receive 2, matching "110" on the live
  // display.
  Score::Instance->violationCount = 1;
  PlaceCar(60, 0);
  ASSERT_TRUE(RunUntilEnded(2));
  EXPECT_EQ(race.calls.back(), "OnPlayerFinished");
  EXPECT_EQ(race.xp, 90);
  EXPECT_EQ(race.stars, 2);
  EXPECT_EQ(race.money, 20);
  // The reset makes the comparisons read a newly obtained instance and not the one the drive
  // worked with.
  PlayerData::Reset();
  EXPECT_EQ(PlayerData::Instance().xp, xpBefore);
  EXPECT_EQ(PlayerData::Instance().money, moneyBefore);
  EXPECT_FALSE(LevelData::GetLevelPassed(0, 0));
}

}  // namespace
}  // namespace pv
