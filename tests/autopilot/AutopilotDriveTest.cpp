// The instructor drives the lessons headless: every lesson it can pass must give 3 stars and no
// violation; each careless drive breaks exactly its rule; a recorded drive replays exactly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "rules/Score.h"

namespace pv {
namespace {

const char* const PREFIX[] = {"L", "CL", "HL", "M4L"};
const int LESSONS[] = {24, 24, 12, 24};

// Lessons the instructor does not pass yet, left out of the check until it does (none now).
const std::map<int, std::set<int>> NOT_YET = {};

std::string TempDir() {
  char tmpl[] = "/tmp/pv-autopilot-XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

// The binary's JSON lines (stderr is dropped) and its exit status.
std::vector<nlohmann::json> Play(const std::string& args, int& status) {
  const std::string cmd = std::string(PAVOLETTE_BINARY) + " --headless --data-dir " + TempDir() +
                          " --play career " + args + " 2>/dev/null";
  std::vector<nlohmann::json> lines;
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return lines;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int st = pclose(p);
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

// The first event that cost points, or the failure's reason.
std::string WhatFailed(const nlohmann::json& r) {
  for (const auto& e : r.value("events", nlohmann::json::array()))
    if (e.is_string() && e.get<std::string>().rfind("-", 0) == 0) return e.get<std::string>();
  return r.value("reason", std::string("?"));
}

class EveryLessonOfMap : public ::testing::TestWithParam<int> {};

TEST_P(EveryLessonOfMap, PassesWithThreeStarsUnderTheInstructor) {
  const int map = GetParam();
  std::string levels;
  std::set<std::string> expected;
  for (int l = 0; l < LESSONS[map]; ++l) {
    if (NOT_YET.count(map) && NOT_YET.at(map).count(l)) continue;
    levels += (levels.empty() ? "" : ",") + std::to_string(l);
    expected.insert(PREFIX[map] + std::to_string(l));
  }
  int status = -1;
  auto results = Play("--map " + std::to_string(map) + " --level " + levels + " --autopilot", status);
  EXPECT_EQ(status, 0);
  for (const auto& r : results) {
    ASSERT_FALSE(r.is_discarded());
    const std::string lesson = r.value("lesson", std::string("?"));
    expected.erase(lesson);
    EXPECT_TRUE(r["outcome"] == "completed" && r["stars"] == 3 && r["violations"] == 0)
        << "lesson " << lesson << " on map " << map << ": " << r["outcome"] << " with " << r["stars"]
        << " stars, " << WhatFailed(r);
    EXPECT_GT(r["distance"].get<double>(), 0) << lesson;
    EXPECT_EQ(r["eventTimes"].size(), r["events"].size()) << lesson;
  }
  for (const std::string& missing : expected)
    ADD_FAILURE() << "lesson " << missing << " on map " << map << ": no result";
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryLessonOfMap, ::testing::Values(0, 1, 2, 3));

// Each careless drive breaks its one rule: the event it gives, by its points, or a failed lesson.
TEST(CarelessInstructor, EachIgnoredRuleGivesItsEvent) {
  const struct {
    const char* careless;
    int level;   // of the city map
    int points;  // the penalty expected among the events; 0: the lesson fails
  } CASES[] = {
      {"belt", 1, Score::SCORE_SEATBELT},    {"blinker", 2, Score::SCORE_BLINKER},
      {"stop", 2, Score::SCORE_STOP},        {"red", 5, Score::SCORE_RED_CROSSING},
      {"speed", 1, Score::SCORE_SPEEDLIMIT}, {"exit", 1, 0},
  };
  for (const auto& c : CASES) {
    int status = -1;
    auto results =
        Play("--map 0 --level " + std::to_string(c.level) + " --autopilot --careless " + c.careless, status);
    ASSERT_EQ(results.size(), 1u) << c.careless;
    const auto& r = results[0];
    if (c.points == 0) {
      EXPECT_EQ(r["outcome"], "failed") << c.careless;
      EXPECT_EQ(status, 1) << c.careless;
      continue;
    }
    const std::string penalty = "-" + std::to_string(c.points) + " ";
    bool found = false;
    for (const auto& e : r["events"]) found = found || e.get<std::string>().rfind(penalty, 0) == 0;
    EXPECT_TRUE(found) << c.careless << " gave " << r["events"];
    for (const auto& e : r["events"]) {
      const std::string text = e.get<std::string>();
      EXPECT_TRUE(text.rfind("+", 0) == 0 || text.rfind(penalty, 0) == 0)
          << c.careless << " also gave " << text;
    }
  }
}

// A drive written as an input track and driven again gives the same result, line for line.
TEST(CarelessInstructor, RecordedDriveReplaysExactly) {
  const std::string track = TempDir() + "/drive.json";
  int status = -1;
  auto first = Play("--map 0 --level 6 --autopilot --record-track " + track, status);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(track));
  auto again = Play("--map 0 --level 6 --input " + track, status);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(first[0].dump(), again[0].dump());
}

}  // namespace
}  // namespace pv
