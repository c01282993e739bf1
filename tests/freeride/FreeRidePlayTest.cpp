// Free ride through the real game, as `pavolette --headless --play free_ride` runs it on the
// generated city: walk up to the car, get in, drive, run dry, get out with the empty can.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class FreeRidePlayTest : public ::testing::Test {
 protected:
  // The track's JSON line, or a null document when the run printed none.
  nlohmann::json Play(const std::string& track) {
    fs::path f = dir / "track.json";
    std::ofstream(f) << track;
    std::string cmd = std::string(PAVOLETTE_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                      " --play free_ride --map 0 --input " + f.string() + " 2>" +
                      (dir / "stderr.txt").string();
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int st = pclose(p);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
    auto j = nlohmann::json::parse(out, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j["freeRide"];
  }
  pv::TempFolder temp;
  fs::path dir = temp.Path();
};

TEST_F(FreeRidePlayTest, WalkInDriveRunDryAndGetOutWithTheEmptyCan) {
  // Standing still: beside the car, facing it, the tank full.
  nlohmann::json still = Play(R"({"duration": 0.5, "inputs": []})");
  ASSERT_TRUE(still.is_object());
  EXPECT_FALSE(still["inCar"]);
  EXPECT_EQ(still["fuel"], 100.0);
  EXPECT_LT(still["carDistance"], 3.0);

  // A few steps forward bring the character closer to the car.
  nlohmann::json walked = Play(R"({"duration": 1, "inputs": [{"time": 0.1, "walk": [0, 1]},
                                                              {"time": 0.4, "walk": [0, 0]}]})");
  ASSERT_TRUE(walked.is_object());
  EXPECT_LT(walked["carDistance"].get<double>(), still["carDistance"].get<double>() - 0.3);

  // In, away, out of fuel: the engine dies; out again, the character holds an empty can.
  nlohmann::json dry = Play(R"({"duration": 14, "inputs": [
      {"time": 0.2, "enter": true}, {"time": 0.6, "throttle": 0.6}, {"time": 2, "fuel": 0.2},
      {"time": 6, "throttle": 0, "brake": 1}, {"time": 11, "enter": true}]})");
  ASSERT_TRUE(dry.is_object());
  EXPECT_LE(dry["fuel"].get<double>(), 0);
  EXPECT_FALSE(dry["engineRunning"]);
  EXPECT_FALSE(dry["inCar"]);
  EXPECT_TRUE(dry["canShown"]);
  EXPECT_EQ(dry["canFuel"], 0.0);
  EXPECT_LT(dry["carDistance"], 4.0) << "out beside the car";

  // Out with fuel left: no can.
  nlohmann::json wet = Play(R"({"duration": 6, "inputs": [
      {"time": 0.2, "enter": true}, {"time": 0.6, "throttle": 0.5}, {"time": 2.5, "throttle": 0, "brake": 1},
      {"time": 5, "enter": true}]})");
  ASSERT_TRUE(wet.is_object());
  EXPECT_GT(wet["fuel"].get<double>(), 99);
  EXPECT_LT(wet["fuel"].get<double>(), 100);
  EXPECT_FALSE(wet["canShown"]);
}

}  // namespace
