// The highway test lesson played by the game binary: `--headless --play career --map 2` with an
// input track. A drive over both checkpoints into the finish scores them; a stop on the carriageway
// fails nothing; a U-turn back the way the car came fails the drive with the wrong-direction text.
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

const std::string CHECKPOINT = "+158 得分 检查点!";

struct Drive {
  const char* name;
  const char* track;
  const char* outcome;
  const char* reason;
  int score;
  std::vector<std::string> events;
};
void PrintTo(const Drive& d, std::ostream* os) {
  *os << d.name;
}

class HighwayLessonTest : public ::testing::TestWithParam<Drive> {};

TEST_P(HighwayLessonTest, Result) {
  const Drive& d = GetParam();
  const fs::path dir =
      fs::temp_directory_path() / ("pv-highway-" + std::to_string(::getpid()) + "-" + d.name);
  fs::remove_all(dir);
  const nlohmann::json r =
      PlayLesson({.map = 2, .level = 0, .vehicle = "golf", .track = d.track, .dataDir = dir});
  fs::remove_all(dir);
  ASSERT_TRUE(r.is_object()) << r.dump();
  EXPECT_EQ(r.value("outcome", ""), d.outcome) << r.dump();
  EXPECT_EQ(r.value("reason", ""), d.reason);
  EXPECT_EQ(r.value("score", -1), d.score);
  EXPECT_EQ(r.value("events", std::vector<std::string>{}), d.events);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, HighwayLessonTest,
    ::testing::Values(Drive{"along", "highway_drive.json", "completed", "", 316, {CHECKPOINT, CHECKPOINT}},
                      Drive{"stop", "highway_stop.json", "completed", "", 316, {CHECKPOINT, CHECKPOINT}},
                      Drive{"uturn", "highway_uturn.json", "failed", "错误的方向", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pv::test
