// The ghost race in a small game scene: the result panel, who wins, what is credited, and the
// ghost built from its template and played along the opponent's samples.
#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "core/LicencePlate.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "core/hud/GameUI.h"
#include "core/hud/LevelStars.h"
#include "localization/Localizator.h"
#include "multiplayer/MultiplayerComponents.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/OpponentIndicator.h"
#include "multiplayer/ReplayVehicle.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleComponents.h"
#include "rules/Score.h"

namespace pv {
namespace {

// A drive of `samples` samples along +z, a tenth of a second apart.
ReplayData Opponent(int xp, int samples = 20, int vehicleId = 4) {
  ReplayData d;
  d.playerName = "Rival";
  d.vehicleId = vehicleId;
  d.activeColor = -1;
  d.activeWheels = -1;
  d.licencePlate = "RI 42";
  d.xp = xp;
  // Sample i lies at z = 2i, so 20 samples end at z = 38. With no samples the drive stays empty.
  for (int i = 0; i < samples; ++i)
    d.Transforms.emplace_back(Vector3(0, 0, 2.0f * i), Quaternion(1, 0, 0, 0), 0.1f);
  return d;
}

// The fixture builds by hand the little scene a race needs: a GameUI with its result labels, a
// Score, and one object carrying both the playback and the controller. The tests call the
// controller directly, either reporting the two finishes themselves or letting engine frames play
// the ghost, and then read the panel and the saved player data. The opponent's replay is static,
// so each test sets it before the race and TearDown empties it.
class RaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    PlayerSelection::Reset();
    engine.GetAssets().AddRootBack(PAVOLETTE_BUILT_IN_ASSETS);
    RegisterCoreComponents();
    RegisterRenderComponents();
    RegisterVehicleComponents();
    RegisterMultiplayerComponents();
    PlayerData::Instance().playerName = "Me";
    // Known balances to start from: a win adds to them, and a defeat must leave them as they are.
    PlayerData::Instance().xp = 1000;
    PlayerData::Instance().money = 50;

    GameObject* canvas = GameObject::Create("Canvas");
    ui = canvas->AddComponent<GameUI>();
    auto label = [&](const char* name) {
      return GameObject::Create(name, canvas->transform)->AddComponent<Text>();
    };
    // The panel starts hidden, so a test can see when the controller shows it. The labels hang on
    // the canvas and not on the panel, so each has its own active flag.
    ui->panelMPCompleted = GameObject::Create("PanelMPCompleted", canvas->transform);
    ui->panelMPCompleted->SetActive(false);
    ui->panelMPCompletedMyName = label("MyName");
    ui->panelMPCompletedXP = label("XP");
    ui->panelMPCompletedMoney = label("Money");
    ui->panelMPCompletedMessage = label("Message");
    ui->panelMPCompletedXPOpponentName = label("OpponentName");
    ui->panelMPCompletedXPOpponent = label("OpponentXP");
    ui->panelMPCompletedStars = GameObject::Create("Stars", canvas->transform)->AddComponent<LevelStars>();
    GameObject::Create("Score")->AddComponent<Score>();
    GameObject* race = GameObject::Create("Multiplayer");
    player = race->AddComponent<MultiplayerPlayer>();
    controller = race->AddComponent<MultiplayerController>();
  }
  void TearDown() override {
    MultiplayerController::replayData = {};
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
  }
  std::string Said(LANG::Key key) const { return Localizator::Instance().GetString(key); }
  // Runs frames until the ghost's playback has ended (or a bound passes).
  void RunUntilOpponentFinished() {
    for (int i = 0; i < 1000 && !controller->opponentFinished; ++i) engine.Tick(0.02f);
  }

  Engine engine;
  GameUI* ui = nullptr;
  MultiplayerPlayer* player = nullptr;
  MultiplayerController* controller = nullptr;
};

TEST_F(RaceTest, TheHigherScoreWinsAndOnlyAWinIsCreditedOnce) {
  struct Case {
    const char* what;
    int playerXp, opponentXp;
    bool playerFirst, won;
  };
  // Both orders of finishing are covered, because whichever side comes second settles the race.
  const Case cases[] = {
      {"won, player first", 150, 100, true, true},
      {"lost, player first", 90, 100, true, false},
      {"a tie goes to the player", 100, 100, false, true},
      {"lost, opponent first", 20, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::Instance().xp = 1000;
    PlayerData::Instance().money = 50;
    // The balances are saved for each case, since the check at the end reads them from storage,
    // where an earlier win has left its credit.
    PlayerData::Instance().Save();
    // One controller serves all the cases, so the flags of the last race must be cleared, or the
    // first finish would already look like the second.
    controller->playerFinished = controller->opponentFinished = false;
    controller->Awake();  // a fresh race
    MultiplayerController::replayData = Opponent(c.opponentXp);
    if (c.playerFirst) {
      controller->OnPlayerFinished(c.playerXp, 20, 2);
      EXPECT_TRUE(ui->panelMPCompleted->ActiveSelf());
      EXPECT_EQ(ui->panelMPCompletedMessage->text, Said(LANG::Key::WAITING_FOR_PLAYER_TO_FINISH));
      EXPECT_EQ(ui->panelMPCompletedMessage->color, ui->colorGrey);
      EXPECT_FALSE(ui->panelMPCompletedXPOpponent->gameObject->ActiveSelf()) << "no opponent score yet";
      controller->OnOpponentFinished();
    } else {
      controller->OnOpponentFinished();
      EXPECT_FALSE(ui->panelMPCompleted->ActiveSelf()) << "hidden until the player finishes";
      // Stops the case here if there is no event, because reading the top of an empty container is
      // undefined.
      ASSERT_FALSE(Score::Instance->events.empty());
      EXPECT_EQ(Score::Instance->events.top().message, Said(LANG::Key::PLAYER_FINISHED) + "!");
      // The announcement must not change the player's own score.
      EXPECT_EQ(Score::Instance->events.top().xp, 0);
      controller->OnPlayerFinished(c.playerXp, 20, 2);
    }
    EXPECT_TRUE(ui->panelMPCompleted->ActiveSelf());
    EXPECT_EQ(ui->panelMPCompletedXP->text, std::to_string(c.playerXp));
    EXPECT_EQ(ui->panelMPCompletedMoney->text, "20");
    EXPECT_EQ(ui->panelMPCompletedMyName->text, "Me");
    EXPECT_EQ(ui->panelMPCompletedXPOpponentName->text, "Rival");
    EXPECT_TRUE(ui->panelMPCompletedXPOpponent->gameObject->ActiveSelf());
    EXPECT_EQ(ui->panelMPCompletedXPOpponent->text, std::to_string(c.opponentXp));
    EXPECT_EQ(ui->panelMPCompletedMessage->text, Said(c.won ? LANG::Key::WINNER : LANG::Key::LOSER));
    EXPECT_EQ(ui->panelMPCompletedMessage->color, c.won ? ui->colorGreen : ui->colorRed);
    controller->UpdateCompletedDialog();  // again: nothing more is credited
    // Drops the copy in memory, so the balances below are the saved ones. The first case gives
    // 1000 + 150 = 1150 points and 50 + 20 = 70 coins; the second leaves 1000 and 50.
    PlayerData::Reset();
    EXPECT_EQ(PlayerData::Instance().xp, c.won ? 1000 + c.playerXp : 1000);
    EXPECT_EQ(PlayerData::Instance().money, c.won ? 70 : 50);
  }
}

TEST_F(RaceTest, TheGhostIsDressedAndRetracesTheOpponentsDrive) {
  // Vehicle 42 lies outside the vehicle table, which brings out the fallback car.
  MultiplayerController::replayData = Opponent(100, 20, 42);
  controller->Init();
  ASSERT_NE(controller->Ghost(), nullptr);
  EXPECT_EQ(controller->Ghost()->name, "hummer") << "a vehicle beyond the table shows the first car";
  auto* vehicle = controller->Ghost()->GetComponent<ReplayVehicle>();
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(vehicle->licencePlate->Shown(), "RI 42") << "the opponent's plate, not ours";
  auto* marker = controller->Ghost()->GetComponentInChildren<OpponentIndicator>();
  ASSERT_NE(marker, nullptr);

  controller->StartGame();
  EXPECT_EQ(controller->Ghost()->transform->Position(), Vector3(0, 0, 0)) << "placed on the first sample";
  float lastZ = 0;
  bool forward = true;
  // 1000 frames of 0.02 are 20 seconds, far more than the two seconds of this drive, so a playback
  // that never ends shows up as a failure.
  for (int i = 0; i < 1000 && !controller->opponentFinished; ++i) {
    engine.Tick(0.02f);
    const float z = controller->Ghost()->transform->Position().z;
    // Steps back of up to 0.0001 are accepted as rounding; one larger step makes the flag false
    // for good.
    forward &= z >= lastZ - 1e-4f;
    lastZ = z;
  }
  EXPECT_TRUE(controller->opponentFinished);
  EXPECT_TRUE(forward) << "the ghost only moves on along its path";
  // The counter is an index, so the last of 20 samples is 19.
  EXPECT_EQ(player->playCounter, 19) << "ends on the last sample";
  // The first sample only places the ghost, which leaves 19 steps of 0.1, or 1.9 seconds.
  EXPECT_NEAR(engine.TimeData().gameTime, 1.9, 0.1) << "the drive's time, without the first sample's";
  // The ghost trails its target, so it needs two more seconds after the playback has ended to
  // reach z = 2 * 19 = 38.
  engine.RunFrames(100, 0.02f);
  EXPECT_NEAR(controller->Ghost()->transform->Position().z, 38, 0.1) << "it eases onto the last sample";
  EXPECT_FLOAT_EQ(marker->transform->Position().x, 0);
  // The marker keeps a fixed height and follows the ghost along the ground.
  EXPECT_FLOAT_EQ(marker->transform->Position().y, OpponentIndicator::INDICATOR_HEIGHT);
  EXPECT_NEAR(marker->transform->Position().z, controller->Ghost()->transform->Position().z, 1e-3);
}

TEST_F(RaceTest, ASingleSampleEndsThePlaybackAtOnceAndNoSampleNeverStartsIt) {
  MultiplayerController::replayData = Opponent(10, 1);
  controller->Init();
  controller->StartGame();
  // A single sample leaves no step to play, so two frames are enough to reach the end.
  engine.RunFrames(2, 0.02f);
  EXPECT_TRUE(controller->opponentFinished);

  // Awake has to put the race back to its start: the flag was true just above and must be false at
  // the end.
  controller->Awake();
  MultiplayerController::replayData = Opponent(10, 0);
  controller->Init();
  controller->StartGame();
  engine.RunFrames(5, 0.02f);
  // Without samples there is no drive to finish, so the playback stays idle and the opponent is
  // never reported as done.
  EXPECT_EQ(player->mode, MultiplayerPlayer::Mode::Idle);
  EXPECT_FALSE(controller->opponentFinished);
}

}  // namespace
}  // namespace pv
