// Free ride through the real game, as `pavolette --headless --play free_ride` runs it on the
// generated city: walk up to the car, get in, drive, run dry, get out with the empty can; and, on
// the city with a test free-ride scene that puts a station and a coin by the start, fill the can
// at the station and drive on, and collect the coin.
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
  // The run's JSON line, or a null document when it printed none. `assets` is an extra asset
  // folder searched first (empty: the built-in content only).
  nlohmann::json PlayFile(const fs::path& track, const std::string& assets = "") {
    std::string cmd = std::string(PAVOLETTE_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                      (assets.empty() ? "" : " --assets " + assets) + " --play free_ride --map 0 --input " +
                      track.string() + " 2>" + (dir / "stderr.txt").string();
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int st = pclose(p);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
    auto j = nlohmann::json::parse(out, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
  }
  // The free-ride part of the line for a track given as text.
  nlohmann::json Play(const std::string& track) {
    fs::path f = dir / "track.json";
    std::ofstream(f) << track;
    nlohmann::json j = PlayFile(f);
    return j.is_object() ? j["freeRide"] : nlohmann::json();
  }
  // A track of tests/assets/tracks on the city with the station and the coin by the start.
  nlohmann::json PlayByTheStation(const std::string& track) {
    const fs::path assets(PAVOLETTE_TEST_ASSETS);
    return PlayFile(assets / "tracks" / track, (assets / "freeride").string());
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

TEST_F(FreeRidePlayTest, ADryCarDrivesOnWithTheCanFilledAtTheStation) {
  // In, the tank run dry, out with the empty can, a few steps back into the station's area, the
  // can filled (and the tank with it), back to the car, in and away.
  nlohmann::json j = PlayByTheStation("free_ride_can.json");
  ASSERT_TRUE(j.is_object());
  const nlohmann::json& f = j["freeRide"];
  EXPECT_GE(f["canFuel"].get<double>(), 100);
  EXPECT_GT(f["fuel"].get<double>(), 99) << "the tank filled with the can";
  EXPECT_TRUE(f["inCar"]);
  EXPECT_TRUE(f["engineRunning"]);
  EXPECT_GT(j["distance"].get<double>(), 3) << "and the car drives again";
}

TEST_F(FreeRidePlayTest, ACoinOnTheWayPaysSeventyOnceAndStaysFoundInTheNextRide) {
  nlohmann::json first = PlayByTheStation("free_ride_coin.json");
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["events"], nlohmann::json::array({"+$70"}));
  EXPECT_EQ(first["freeRide"]["coinsFound"], 1);
  EXPECT_EQ(first["freeRide"]["money"], 70);
  // The same drive again with the same saves: the coin is gone, nothing more is paid.
  nlohmann::json again = PlayByTheStation("free_ride_coin.json");
  ASSERT_TRUE(again.is_object());
  EXPECT_TRUE(again["events"].empty());
  EXPECT_EQ(again["freeRide"]["coinsFound"], 1);
  EXPECT_EQ(again["freeRide"]["money"], 70);
}

}  // namespace
