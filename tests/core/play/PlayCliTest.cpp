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

#include "platform/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
};

class PlayCliTest : public ::testing::Test {
 protected:
  // Standard output only: the JSON line must stand alone there.
  Outcome Pavolette(const std::string& args) {
    std::string cmd = std::string(PAVOLETTE_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                      " --assets " + PAVOLETTE_TEST_ASSETS + " " + args + " 2>" +
                      (dir / "stderr.txt").string();
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
  }
  std::string Track(const std::string& json) {
    fs::path f = dir / "track.json";
    std::ofstream(f) << json;
    return f.string();
  }
  pv::TempFolder temp;
  fs::path dir = temp.Path();
};

TEST_F(PlayCliTest, ADriveToTheFinishPrintsOneJsonLineAndSaves) {
  std::string track = Track(R"({"inputs": [{"time": 0, "seatbelt": true}, {"time": 0.1, "throttle": 0.6},
                                           {"time": 5.2, "throttle": 0, "brake": 1}], "duration": 20})");
  Outcome r = Pavolette("--play career --map 0 --level 0 --vehicle golf --input " + track);
  EXPECT_EQ(r.status, 0) << r.out;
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
  Outcome r =
      Pavolette("--play career --map 0 --level 0 --input " + Track(R"({"inputs": [], "duration": 1})"));
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(nlohmann::json::parse(r.out)["outcome"], "failed");
}

TEST_F(PlayCliTest, BadFlagsAndTracksExitTwoWithoutALine) {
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
