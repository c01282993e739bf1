// How a drive ends: the finish outcomes by score, violations and instructions, the slow-down
// inside the finish, and a failure that wins over a later finish.
#include <filesystem>
#include <fstream>
#include <map>

#include "DriveFixture.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "core/PrefsKeys.h"
#include "core/controller/AdRequests.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "core/hud/LevelStars.h"
#include "localization/Localizator.h"
#include "multiplayer/ReplayFile.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "rules/Score.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

// One drive: the level, violations, score and instruction counts go in, the rest is what must come
// out. Completed and failed are separate flags because a negative score sets both.
struct Outcome {
  // Also part of the generated test name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  int level, violations, score, directionsPassed, directions;
  bool completed, failed;
  int stars;
  bool moneyShown;
  int xpGain, moneyGain;
  // Covers the passed flag, the stars, the next level's unlock, the replay file and its marker,
  // which are stored together or not at all.
  bool progressStored;
  LANG::Key reason;  // for failed drives
  bool gameCompletedPanel;
};
// Cases show by name in test listings.
void PrintTo(const Outcome& c, std::ostream* os) {
  *os << c.name;
}

// Parks the car in the finish at 4 km/h after a short drive (so the recorder has samples).
class CompletionTest : public DriveFixture, public ::testing::WithParamInterface<Outcome> {};

// Starts the lesson, drives briefly, then overwrites the score and the instruction counters just
// before the car is put in the finish, so the end is judged on the numbers of the case and not on
// what the short drive earned.
TEST_P(CompletionTest, FinishAtFourKmhEndsTheDriveAsTheScoreSays) {
  const Outcome& c = GetParam();
  // The map's last lesson uses the test lesson's content under its own name.
  engine.Scenes().RegisterScene("L23", [](Scene& s) {
    Status loaded = SceneLoader::LoadSceneFile(fs::path(PAVOLETTE_TEST_ASSETS) / "scenes/L0.json", s);
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded.ok();
  });
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER, 0, c.level));
  // Taken before the start, since the rewards are checked as differences.
  const int xpBefore = PlayerData::Instance().xp;
  const int moneyBefore = PlayerData::Instance().money;
  ASSERT_TRUE(PressStart());
  engine.RunFrames(20, 0.02f);

  GameController* gc = GameController::Instance;
  Score::Instance->xp = c.score;
  Score::Instance->violationCount = c.violations;
  // Equal counts pass, 0 of 0 included; 3 of 4 fails the drive whatever the score.
  gc->directionPassedCount = c.directionsPassed;
  gc->totalDirections = c.directions;
  // 4 km/h is below the limit of 5 at which the finish takes effect.
  PlaceCar(60, 4);
  RunUntilEnded(2);

  EXPECT_EQ(gc->levelCompleted, c.completed);
  EXPECT_EQ(gc->levelFailed, c.failed);
  // The end takes the car from the player: no control, full brake, and the score component
  // disabled.
  EXPECT_FALSE(Car()->canControl);
  EXPECT_EQ(Car()->brakeInput, 1.0f);
  EXPECT_FALSE(Score::Instance->IsEnabled());
  GameUI* ui = GameUI::Instance;
  // Tested first, because the negative score case is completed and failed at once and must show
  // only the failed panel.
  if (c.failed) {
    EXPECT_TRUE(ui->panelLevelFailed->ActiveSelf());
    EXPECT_EQ(ui->lblLevelFailedDetails->text, Localizator::Instance().GetString(c.reason));
    // The gain is shown and not the score: a missed instruction with a score of 100 shows 0.
    EXPECT_EQ(ui->lblLevelFailedXp->text, std::to_string(c.xpGain) + " 得分");
    EXPECT_FALSE(ui->panelLevelCompleted->ActiveSelf());
  } else {
    // The map's last lesson shows the game completed panel in place of the usual one.
    EXPECT_EQ(ui->panelLevelCompleted->ActiveSelf(), !c.gameCompletedPanel);
    EXPECT_EQ(ui->panelGameCompleted->ActiveSelf(), c.gameCompletedPanel);
    EXPECT_EQ(ui->completedXP->text, "+" + std::to_string(c.score));
    EXPECT_EQ(ui->completedMoney->gameObject->ActiveSelf(), c.moneyShown);
    // Stars light up from the first: with two stars, 0 and 1 are on and 2 is off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ui->completedStars->starsOn[i]->ActiveSelf(), i < c.stars) << i;
  }

  PlayerData::Reset();  // read back what was stored
  // Stored XP stops at zero: a player with 0 XP who loses 20 still has 0.
  EXPECT_EQ(PlayerData::Instance().xp, std::max(0, xpBefore + c.xpGain));
  // A drive that does not fail pays 10 for each star, so 3 stars give 30 and none give 0.
  EXPECT_EQ(PlayerData::Instance().money, moneyBefore + c.moneyGain);
  EXPECT_EQ(LevelData::GetLevelPassed(0, c.level), c.progressStored);
  // The negative score case carries 2 stars, but a failed drive must store none.
  EXPECT_EQ(LevelData::GetLevelStars(0, c.level), c.progressStored ? c.stars : 0);
  // This holds past the end too: finishing level 23 sets the key of level 24.
  EXPECT_EQ(Prefs::GetInt(PrefsKeys::LevelUnlocked(0, c.level + 1), 0), c.progressStored ? 1 : 0);
  const std::string replay = "M0L" + std::to_string(c.level) + ".rp";
  EXPECT_EQ(fs::exists(dir / "replays" / replay), c.progressStored);
  EXPECT_EQ(LevelData::GetLastReplayFileName().value_or(""), c.progressStored ? replay : "");
}

using K = LANG::Key;
// Stars are 3 minus the violations: none gives 3, two give 1, three give 0. Cases without a
// failure carry PLAY as a filler reason that is not looked at.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CompletionTest,
    ::testing::Values(
        Outcome{"clean", 0, 0, 120, 0, 0, true, false, 3, true, 120, 30, true, K::PLAY, false},
        Outcome{"all_instructions", 0, 0, 90, 3, 3, true, false, 3, true, 90, 30, true, K::PLAY, false},
        Outcome{"two_violations", 0, 2, 40, 0, 0, true, false, 1, true, 40, 10, true, K::PLAY, false},
        Outcome{"three_violations", 0, 3, 60, 0, 0, true, false, 0, false, 60, 0, true, K::PLAY, false},
        Outcome{"negative_score", 0, 1, -20, 0, 0, true, true, 2, true, -20, 0, false, K::TOO_MANY_MISTAKES,
                false},
        Outcome{"missed_instruction", 0, 0, 100, 3, 4, false, true, 0, false, 0, 0, false,
                K::NOT_FOLLOWING_INSTRUCTIONS, false},
        Outcome{"last_level", 23, 0, 50, 0, 0, true, false, 3, true, 50, 30, true, K::PLAY, true}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// The replay is written beside the store's commit: when it cannot be written, the progress is
// still stored, the failure is logged, and the marker stays on the previous replay.
TEST_F(DriveFixture, AReplayThatCannotBeWrittenKeepsTheMarkerAndStoresTheProgress) {
  LevelData::SetLastReplayFileName("M0L5.rp");
  // Flushed before the drive, so the old marker is already on disk when the replay fails.
  LevelData::Save();
  std::ofstream(dir / "replays") << "x";  // a file where the folder should be
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  const int moneyBefore = PlayerData::Instance().money;
  ASSERT_TRUE(PressStart());
  engine.RunFrames(20, 0.02f);
  LogCapture log;
  PlaceCar(60, 4);
  ASSERT_TRUE(RunUntilEnded(2));
  ASSERT_TRUE(GameController::Instance->levelCompleted);
  EXPECT_TRUE(log.Contains(Log::Level::ERROR, "replay M0L0.rp not saved"));

  // A second store opened on the same folder sees the file only, so values that the running store
  // merely holds in memory would not pass.
  PreferenceStore stored;
  ASSERT_TRUE(stored.Open(dir));  // what reached the file
  // 30 is the pay for three stars, as the drive had no violations.
  EXPECT_EQ(stored.GetInt("money"), moneyBefore + 30);
  EXPECT_EQ(stored.GetInt("level_passed_0"), 1);
  EXPECT_EQ(stored.GetString("last_replay"), "M0L5.rp");
}

TEST_F(DriveFixture, EnteringFastDoesNothingUntilTheCarSlowsBelowFiveInside) {
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  ASSERT_TRUE(PressStart());
  engine.RunFrames(5, 0.02f);
  // 30 km/h is about 8.3 m/s, so the ten frames (0.2 s) move the car some 1.7 units from 54, which
  // keeps it between the bounds of 53 and 67 checked below.
  PlaceCar(54, 30);
  engine.RunFrames(10, 0.02f);
  GameController* gc = GameController::Instance;
  EXPECT_GT(Car()->speed, 20);
  EXPECT_FALSE(gc->levelCompleted) << "inside the finish at speed";
  input.value.brake = 1;
  ASSERT_TRUE(RunUntilEnded(5));
  EXPECT_TRUE(gc->levelCompleted);
  EXPECT_LT(Car()->speed, 5.0f);
  // The car must have slowed inside the finish; dropping below 5 beyond it would not count.
  EXPECT_GT(Car()->transform->Position().z, 53);
  EXPECT_LT(Car()->transform->Position().z, 67);
}

TEST_F(DriveFixture, AFailureWinsOverALaterFinishAndFurtherFailuresChangeNothing) {
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  const int xpBefore = PlayerData::Instance().xp;
  ASSERT_TRUE(PressStart());
  engine.RunFrames(10, 0.02f);
  GameController* gc = GameController::Instance;
  const std::string crashed = Localizator::Instance().GetString(LANG::Key::CRASHED) + "!";
  gc->LevelFailed(crashed, -100);
  // A second failure with another reason: the panel must keep the first text.
  gc->LevelFailed(Localizator::Instance().GetString(LANG::Key::KILLED_SOMEONE) + "!", -100);
  // A standing car in the finish would complete the lesson if the drive had not failed already.
  PlaceCar(60, 0);
  engine.RunFrames(20, 0.02f);

  EXPECT_TRUE(gc->levelFailed);
  EXPECT_FALSE(gc->levelCompleted);
  EXPECT_EQ(GameUI::Instance->lblLevelFailedDetails->text, crashed);
  EXPECT_FALSE(GameUI::Instance->panelLevelCompleted->ActiveSelf());
  int failedRequests = 0;
  // The comparison adds 1 for a match and 0 otherwise. Both calls to LevelFailed count, even
  // though the second changes nothing else.
  for (const auto& r : AdRequests::History()) failedRequests += r.placement == 122;
  EXPECT_EQ(failedRequests, 2) << "every failure call asks for its interstitial";
  // Drops the record in memory, so the XP below comes from the store.
  PlayerData::Reset();
  EXPECT_EQ(PlayerData::Instance().xp, std::max(0, xpBefore - 100));
  EXPECT_FALSE(LevelData::GetLevelPassed(0, 0));
  EXPECT_FALSE(fs::exists(dir / "replays" / "M0L0.rp"));
}

TEST_F(DriveFixture, ACompletedDriveLeavesItsKeysAndReplayOnDisk) {
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  ASSERT_TRUE(PressStart());
  engine.RunFrames(30, 0.02f);
  Score::Instance->xp = 70;
  PlaceCar(60, 0);
  ASSERT_TRUE(RunUntilEnded(2));
  ASSERT_TRUE(GameController::Instance->levelCompleted);

  // What a restart would find: the store's file, read without the running store.
  auto entries = PreferenceStore::ReadFile(dir / PreferenceStore::FILE_NAME);
  ASSERT_TRUE(entries.ok()) << entries.error();
  std::map<std::string, PreferenceStore::Value> stored;
  for (const auto& e : entries.value()) stored[e.key] = e.value;
  // -999 stands for a missing key as well as for a value of another type, and differs from every
  // number expected below.
  auto intAt = [&](const std::string& key) {
    auto it = stored.find(key);
    return it != stored.end() && it->second.index() == 0 ? std::get<int32_t>(it->second) : -999;
  };
  EXPECT_EQ(intAt(PrefsKeys::LevelStars(0, 0)), 3);
  EXPECT_EQ(intAt(PrefsKeys::LevelPassed(0, 0)), 1);
  EXPECT_EQ(intAt(PrefsKeys::LevelUnlocked(0, 1)), 1);
  EXPECT_EQ(intAt(PrefsKeys::XP), 70);
  // Disk and memory must agree on the money.
  EXPECT_EQ(intAt(PrefsKeys::MONEY), PlayerData::Instance().money);
  // An assertion, because the lookup below would insert an empty entry for a missing key and
  // std::get would then throw.
  ASSERT_TRUE(stored.count(PrefsKeys::LAST_REPLAY));
  EXPECT_EQ(std::get<std::string>(stored[PrefsKeys::LAST_REPLAY]), "M0L0.rp");

  auto replay = ReplayFile::Load((dir / "replays" / "M0L0.rp").string());
  ASSERT_TRUE(replay.has_value());
  EXPECT_EQ(replay->map, 0);
  EXPECT_EQ(replay->level, 0);
  EXPECT_EQ(replay->xp, 70);
  EXPECT_EQ(replay->vehicleId, static_cast<int>(VehicleData::VehicleIndex::GOLF_GTI));
  // A fresh folder has no wheels or colour chosen, and the replay records that as -1.
  EXPECT_EQ(replay->activeWheels, -1);
  EXPECT_EQ(replay->activeColor, -1);
  // The 30 frames before the finish (0.6 s) must have left at least this many samples.
  EXPECT_GE(replay->Transforms.size(), 5u);
  // A fresh folder's first replay already carries the identity the game made for the player.
  EXPECT_FALSE(replay->playerId.empty());
  EXPECT_EQ(replay->playerId, PlayerData::Instance().playerId);
  EXPECT_EQ(replay->playerName, PlayerData::Instance().playerName);
}

}  // namespace
}  // namespace pv
