// The rules lesson played by the game binary itself: `--headless --play career` with an input
// track, then `--prefs-dump` of the same data folder. The printed result and the stored keys are
// what the rules predict for each drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "../core/play/LessonRun.h"

namespace pv::test {
namespace {

namespace fs = std::filesystem;

struct Drive {
  const char* name;
  int level;
  const char* track;
  const char* outcome;
  int stars, score, violations, coins;
  std::vector<std::string> events;
};
// Cases show by name in test listings.
void PrintTo(const Drive& c, std::ostream* os) {
  *os << c.name;
}

class HeadlessLessonTest : public ::testing::TestWithParam<Drive> {
 protected:
  void SetUp() override {
    dir =
        fs::temp_directory_path() / ("pv-rules-lesson-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(HeadlessLessonTest, ResultAndStoredKeys) {
  const Drive& d = GetParam();
  const std::string level = std::to_string(d.level);
  const nlohmann::json r =
      PlayLesson({.map = 0, .level = d.level, .vehicle = "mini", .track = d.track, .dataDir = dir});
  ASSERT_TRUE(r.is_object()) << r.dump();
  EXPECT_EQ(r.value("outcome", ""), d.outcome) << r.dump();
  EXPECT_EQ(r.value("stars", -1), d.stars);
  EXPECT_EQ(r.value("score", -1), d.score);
  EXPECT_EQ(r.value("violations", -1), d.violations);
  EXPECT_EQ(r.value("coins", -1), d.coins);
  EXPECT_EQ(r.value("events", std::vector<std::string>{}), d.events);
  if (std::string(d.outcome) == "failed") {
    EXPECT_EQ(r.value("reason", ""), "太多的错误");
  }

  const nlohmann::json keys =
      nlohmann::json::parse(RunGame("--headless --prefs-dump --data-dir " + dir.string()), nullptr, false);
  ASSERT_TRUE(keys.is_object());
  auto value = [&](const std::string& key) {
    return keys.contains(key) ? keys[key]["value"] : nlohmann::json();
  };
  EXPECT_EQ(value("xp_level"), d.score) << "a failed drive adds its (negative) score too";
  EXPECT_EQ(value("money"), d.coins);
  const bool passed = std::string(d.outcome) == "completed";
  const std::string replay = "M0L" + level + ".rp";
  if (passed) {
    EXPECT_EQ(value("level_stars_" + level), d.stars);
    EXPECT_EQ(value("level_passed_" + level), 1);
    EXPECT_EQ(value("level_" + std::to_string(d.level + 1)), 1) << "the next lesson unlocked";
    EXPECT_EQ(value("last_replay"), replay);
    EXPECT_TRUE(fs::exists(dir / "replays" / replay));
  } else {
    EXPECT_TRUE(value("level_stars_" + level).is_null());
    EXPECT_TRUE(value("level_passed_" + level).is_null());
    EXPECT_TRUE(value("last_replay").is_null());
  }
}

// The texts are the ENG table's (Simplified Chinese), upper-cased, each followed by the "!" of the
// message form; the red-light text has its own "!" already.
INSTANTIATE_TEST_SUITE_P(
    Drives, HeadlessLessonTest,
    ::testing::Values(
        // Belted, stops at the sign, leaves on green, straight on as instructed with the left
        // blinker on (straight on is never judged for the blinker), parks in the finish.
        Drive{"clean",
              1,
              "rules_clean.json",
              "completed",
              3,
              130,
              0,
              30,
              {"+100 得分 在停车标志前停车!", "+30 得分 您正在遵循指示!"}},
        // Leaves the stop sign later, while its light is red: -80 on entering. The +30 of the
        // instruction is pushed while the -80 banner holds and the finish comes first, so it is
        // never counted.
        Drive{"red_light",
              1,
              "rules_red.json",
              "completed",
              2,
              20,
              1,
              20,
              {"+100 得分 在停车标志前停车!", "-80 得分 不停留在红色!!"}},
        // Right turn as instructed with the right blinker on from before the crossing: both
        // events of the exit, the blinker's (pushed last) shown first.
        Drive{"right_turn",
              2,
              "rules_turn.json",
              "completed",
              3,
              70,
              0,
              30,
              {"+40 得分 正确使用信号灯!", "+30 得分 您正在遵循指示!"}},
        // The same turn with the left blinker: -40 for the blinker, +30 for the way; the score
        // of -10 fails the lesson at the finish.
        Drive{"right_turn_left_blinker",
              2,
              "rules_turn_left_blinker.json",
              "failed",
              0,
              -10,
              1,
              0,
              {"-40 得分 错误的信号灯的使用!", "+30 得分 您正在遵循指示!"}}),
    [](const ::testing::TestParamInfo<Drive>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pv::test
