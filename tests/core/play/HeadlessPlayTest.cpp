#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DriveFixture.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/play/BannerWatcher.h"
#include "core/play/HeadlessPlay.h"
#include "localization/Localizator.h"
#include "multiplayer/ReplayFile.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_CarController.h"
#include "rules/Score.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

class HeadlessPlayTest : public DriveFixture {
 protected:
  HeadlessPlay::Options Track(const std::string& json) {
    fs::path file = dir / "track.json";
    std::ofstream(file) << json;
    HeadlessPlay::Options o;
    o.inputFile = file.string();
    return o;
  }
};

TEST_F(HeadlessPlayTest, TheTestLessonDrivenToTheFinishCompletesWithThreeStars) {
  // Belt on, drive up the straight, brake so the car stops inside the finish (z 53..67).
  auto options = Track(R"({"inputs": [
      {"time": 0, "seatbelt": true},
      {"time": 0.1, "throttle": 0.6},
      {"time": 5.2, "throttle": 0, "brake": 1}], "duration": 20})");
  std::string error;
  auto result = HeadlessPlay::Run(engine, options, error);
  ASSERT_TRUE(result) << error;
  EXPECT_EQ(result->outcome, "completed") << result->reason;
  EXPECT_EQ(result->stars, 3);
  EXPECT_EQ(result->coins, 30);
  EXPECT_EQ(result->violations, 0);
  EXPECT_EQ(LevelData::GetLevelStars(0, 0), 3);
  EXPECT_EQ(LevelData::GetLastReplayFileName().value_or(""), "M0L0.rp");
  auto replay = ReplayFile::Load((dir / "replays" / "M0L0.rp").string());
  ASSERT_TRUE(replay);
  // Samples cover the drive, every fifth frame of about six seconds.
  EXPECT_GT(replay->Transforms.size(), 50u);
  EXPECT_GT(replay->Transforms.back().position.z, 50);

  auto line = nlohmann::ordered_json::parse(HeadlessPlay::ToJsonLine(*result));
  std::vector<std::string> keys;
  for (auto it = line.begin(); it != line.end(); ++it) keys.push_back(it.key());
  // The first keys are the original line; what a pupil wants to know follows them.
  EXPECT_EQ(keys, (std::vector<std::string>{"outcome", "reason", "stars", "score", "violations", "coins",
                                            "events", "eventTimes", "time", "distance", "lesson", "map"}));
}

TEST_F(HeadlessPlayTest, UnbeltedTheSeatBeltPenaltyIsShownAndCountedOnceTheBannerIsFree) {
  // The same drive without the belt: checks at 1 s, 3 s, 5 s and 7 s (above 10 km/h from about 1 s)
  // push penalties; the banner shows one at a time, about 8.5 s each, so by the stop near 7 s only
  // the first was shown and counted, and the rest are dropped with the score.
  auto options = Track(R"({"inputs": [
      {"time": 0.1, "throttle": 0.6},
      {"time": 5.2, "throttle": 0, "brake": 1}], "duration": 20})");
  std::string error;
  auto result = HeadlessPlay::Run(engine, options, error);
  ASSERT_TRUE(result) << error;
  const std::string penalty = "-10 得分 " + Localizator::Instance().GetString(LANG::Key::SEATBELT) + "!";
  EXPECT_EQ(result->events, std::vector<std::string>{penalty});
  EXPECT_EQ(result->violations, 1);
  EXPECT_EQ(result->score, -10);
  // A negative score fails at the finish.
  EXPECT_EQ(result->outcome, "failed");
  EXPECT_EQ(result->reason, Localizator::Instance().GetString(LANG::Key::TOO_MANY_MISTAKES));
  EXPECT_EQ(result->stars, 0);
}

TEST_F(HeadlessPlayTest, TheSameTrackDrivesTheSameLine) {
  auto options = Track(R"({"inputs": [
      {"time": 0, "seatbelt": true}, {"time": 0.1, "throttle": 0.7},
      {"time": 1.5, "steering": 0.3}, {"time": 2.5, "steering": -0.3}, {"time": 3.5, "steering": 0},
      {"time": 5.0, "throttle": 0, "brake": 1}], "duration": 20})");
  std::vector<ReplayData> replays;
  for (int run = 0; run < 2; ++run) {
    std::string error;
    auto result = HeadlessPlay::Run(engine, options, error);  // the second run reloads "game"
    ASSERT_TRUE(result) << error;
    ASSERT_EQ(result->outcome, "completed") << result->reason;
    auto replay = ReplayFile::Load((dir / "replays" / "M0L0.rp").string());
    ASSERT_TRUE(replay);
    replays.push_back(*replay);
  }
  ASSERT_EQ(replays[0].Transforms.size(), replays[1].Transforms.size());
  for (size_t i = 0; i < replays[0].Transforms.size(); ++i) {
    EXPECT_EQ(replays[0].Transforms[i].position, replays[1].Transforms[i].position) << i;
    EXPECT_EQ(replays[0].Transforms[i].rotation, replays[1].Transforms[i].rotation) << i;
  }
}

TEST_F(HeadlessPlayTest, ATrackThatEndsBeforeTheFinishIsReportedAsFailed) {
  auto options = Track(R"({"inputs": [{"time": 0, "throttle": 0.3}], "duration": 2})");
  std::string error;
  auto result = HeadlessPlay::Run(engine, options, error);
  ASSERT_TRUE(result) << error;
  EXPECT_EQ(result->outcome, "failed");
  EXPECT_NE(result->reason.find("input track ended"), std::string::npos);
  EXPECT_EQ(result->stars, 0);
  EXPECT_EQ(result->coins, 0);
  EXPECT_FALSE(LevelData::GetLevelPassed(0, 0));
}

TEST_F(HeadlessPlayTest, AFreeRideGoesTheTracksLengthOnFoot) {
  auto options = Track(R"({"inputs": [{"time": 0, "throttle": 1}], "duration": 3})");
  options.mode = PlayerSelection::GameMode::FREE_RIDE;
  std::string error;
  auto result = HeadlessPlay::Run(engine, options, error);
  ASSERT_TRUE(result) << error;
  EXPECT_EQ(result->outcome, "completed");
  EXPECT_EQ(result->coins, 0);
  EXPECT_TRUE(result->events.empty());
  // On foot the car's engine never started, so the throttle did nothing.
  EXPECT_LT(Car()->transform->Position().z, 0.5f);
  EXPECT_FALSE(fs::exists(dir / "replays"));
}

TEST_F(HeadlessPlayTest, AMissingLessonNeverReachesTheStartAndSaysSo) {
  HeadlessPlay::Options o;
  o.level = 5;  // the test assets have no "L5"
  std::string error;
  EXPECT_FALSE(HeadlessPlay::Run(engine, o, error));
  EXPECT_NE(error.find("start panel"), std::string::npos);
}

TEST_F(HeadlessPlayTest, TheBannerWatcherSeesEveryShownEventOnceNewestFirst) {
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  ASSERT_TRUE(PressStart());
  BannerWatcher watcher;
  Score::PushEvent(Score::Event::Create(-10, "A"));
  Score::PushEvent(Score::Event::Create(30, "B"));
  Score::PushEvent(Score::Event::Create(-10, "A"));
  for (int i = 0; i < 1500; ++i) {
    engine.Tick(0.02f);
    watcher.Poll();
  }
  EXPECT_EQ(watcher.Messages(), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(Score::Instance->violationCount, 2);
}

}  // namespace
}  // namespace pv
