// `pavolette --headless --play ...` as a user runs it: one JSON line, the exit status, the saves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means that there is no exit code: popen failed or the shell did not exit
// normally.
struct Outcome {
  int status = -1;
  std::string out;
};

class PlayCliTest : public ::testing::Test {
 protected:
  // Standard output only: the JSON line must stand alone there.
  Outcome Pavolette(const std::string& args) {
    // Runs within one test share this data folder, so a later run sees the saves of an earlier
    // one.
    std::string cmd = std::string(PAVOLETTE_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                      " --assets " + PAVOLETTE_TEST_ASSETS + " " + args + " 2>" +
                      (dir / "stderr.txt").string();
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int st = pclose(p);
    // pclose returns a wait status, from which the exit code has to be unpacked.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
  }
  // Each call overwrites the same file, so a test has one track at a time.
  std::string Track(const std::string& json) {
    fs::path f = dir / "track.json";
    std::ofstream(f) << json;
    return f.string();
  }
  // Must stay declared before dir, which is initialized from it.
  pv::TempFolder temp;
  fs::path dir = temp.Path();
};

TEST_F(PlayCliTest, ADriveToTheFinishPrintsOneJsonLineAndSaves) {
  std::string track = Track(R"({"inputs": [{"time": 0, "seatbelt": true}, {"time": 0.1, "throttle": 0.6},
                                           {"time": 5.2, "throttle": 0, "brake": 1}], "duration": 20})");
  Outcome r = Pavolette("--play career --map 0 --level 0 --vehicle golf --input " + track);
  EXPECT_EQ(r.status, 0) << r.out;
  // Stops here on any other count, because parse throws on text that is not a single JSON
  // document.
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  auto line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line["outcome"], "completed");
  EXPECT_EQ(line["stars"], 3);
  EXPECT_EQ(line["coins"], 30);
  EXPECT_TRUE(line["events"].is_array());
  EXPECT_TRUE(fs::exists(dir / "data" / "replays" / "M0L0.rp"));
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
}

TEST_F(PlayCliTest, AStandingCarFailsAndExitsOne) {
  // With no inputs the car stays at the start until the track's one second is over. Exit status 1
  // means a drive that failed, as opposed to 2 for arguments that were refused.
  Outcome r =
      Pavolette("--play career --map 0 --level 0 --input " + Track(R"({"inputs": [], "duration": 1})"));
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(nlohmann::json::parse(r.out)["outcome"], "failed");
}

TEST_F(PlayCliTest, BadFlagsAndTracksExitTwoWithoutALine) {
  // Covers a map and a vehicle that are not in the tables, a track with a negative time, and a
  // track file that does not exist.
  for (const std::string& args :
       {std::string("--play career --map 9"), std::string("--play career --vehicle tractor"),
        std::string("--play career --input ") + Track("[{\"time\": -1}]"),
        std::string("--play career --input ") + (dir / "missing.json").string()}) {
    Outcome r = Pavolette(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args << ": " << r.out;
  }
}

}  // namespace

// --frames counts every frame of the run, loading included: the drive under way is cut short and
// reported, and no later lesson starts.
TEST_F(PlayCliTest, FramesStopsTheRunAfterThatManyFrames) {
  const std::string track = std::string(PAVOLETTE_TEST_ASSETS) + "/tracks/first_lesson.json";
  // The frame budget is shared by the lessons: of 400 frames the first takes 351, which leaves 49
  // for the second. With 60 the first drive is cut, so lesson 1 prints nothing. Even 0 frames
  // still print one line for the lesson that could not start.
  struct Case {
    int frames;
    std::vector<std::string> outcomes;  // one per printed line
    std::string reason;                 // of the last line
  } cases[] = {
      {0, {"failed"}, "--frames stopped the drive after 0 frames, before it started"},
      {60, {"failed"}, "--frames stopped the drive after 60 frames, before it ended"},
      // The first lesson takes 351 frames from loading to the finish.
      {400, {"completed", "failed"}, "--frames stopped the drive after 49 frames, before it ended"},
  };
  for (const Case& c : cases) {
    Outcome r = Pavolette("--play career --map 0 --level 0,1 --vehicle golf --input " + track + " --frames " +
                          std::to_string(c.frames));
    // The status is 1 even when the first lesson was completed, since the last one was cut.
    EXPECT_EQ(r.status, 1) << c.frames << ": " << r.out;
    std::vector<nlohmann::json> lines;
    // Takes one line per newline: for "a\nb\n" it cuts at 1 and 3, then finds no more and ends.
    // Text after the last newline would be ignored.
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(nlohmann::json::parse(r.out.substr(at, end - at)));
    // The loop below indexes outcomes by line, and back() needs at least one line.
    ASSERT_EQ(lines.size(), c.outcomes.size()) << c.frames << ": " << r.out;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["outcome"], c.outcomes[i]) << c.frames;
    EXPECT_EQ(lines.back()["reason"], c.reason);
    // The time belongs to the last drive alone: after 400 frames it covers the second lesson's
    // part, not the whole run.
    EXPECT_LT(lines.back()["time"].get<double>(), 1.5) << c.frames;
  }
}
