/*
 * Checks how the JSON text of an input track becomes a script, how that script is played back, and
 * how command-line flags become options for a headless play. ParseText gives a script or an error
 * text. ScriptedCarInput then moves through the script with Advance, which returns the button
 * presses that fell due, and Read hands the held axes and a pending gear request to the car's
 * input, so Advance comes before Read.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/play/HeadlessPlay.h"
#include "core/play/InputScript.h"

namespace pv {
namespace {

TEST(InputScriptTest, EntriesAreSortedClampedAndHeldUntilChanged) {
  std::string error;
  // The entries are out of order on purpose, and two values are out of range: brake 3 becomes 1
  // and steering -4 becomes -1.
  auto script = InputScript::ParseText(R"({"inputs": [
      {"time": 5, "throttle": 0, "brake": 3},
      {"time": 0, "seatbelt": true, "throttle": 0.5},
      {"time": 2, "steering": -4, "blinker": "left"}]})",
                                       error);
  ASSERT_TRUE(script) << error;
  EXPECT_DOUBLE_EQ(script->duration, 15);  // 10 s past the last entry
  ScriptedCarInput driver(*script);
  auto presses = driver.Advance(0);
  EXPECT_EQ(presses, std::vector<InputScript::Press>{InputScript::Press::SEATBELT});
  EXPECT_FLOAT_EQ(driver.Held().throttle, 0.5f);
  // The jump from 0 to 4.9 passes the entry at 2, whose press must not be lost. That entry names
  // no throttle, so 0.5 stays held.
  presses = driver.Advance(4.9);
  EXPECT_EQ(presses, std::vector<InputScript::Press>{InputScript::Press::LEFT_BLINKER});
  EXPECT_FLOAT_EQ(driver.Held().steering, -1);
  EXPECT_FLOAT_EQ(driver.Held().throttle, 0.5f);
  // No entry lies between 4.9 and 4.95, and a press already returned does not come back.
  EXPECT_TRUE(driver.Advance(4.95).empty());
  driver.Advance(5);
  CarInput in;
  driver.Read(in, 0.02f);
  EXPECT_FLOAT_EQ(in.throttle, 0);
  EXPECT_FLOAT_EQ(in.brake, 1);
  EXPECT_FLOAT_EQ(in.steering, -1);
  EXPECT_FALSE(driver.Finished(14.9));
  EXPECT_TRUE(driver.Finished(15));
}

// A gear request reaches the car once, at the read after its entry, and is not held.
TEST(InputScriptTest, GearRequestsAreOneShots) {
  std::string error;
  auto script =
      InputScript::ParseText(R"([{"time": 1, "gear": "reverse"}, {"time": 2, "gear": "drive"}])", error);
  ASSERT_TRUE(script) << error;
  ScriptedCarInput driver(*script);
  CarInput in;
  driver.Advance(1);
  driver.Read(in, 0.02f);
  EXPECT_TRUE(in.reverse);
  // The same CarInput is passed again, so Read has to clear the flag that the first read set.
  driver.Read(in, 0.02f);
  EXPECT_FALSE(in.reverse);
  driver.Advance(2);
  driver.Read(in, 0.02f);
  EXPECT_TRUE(in.gearUp);
  EXPECT_FALSE(in.reverse);
}

TEST(InputScriptTest, BadTracksAreRefusedWithTheirPlace) {
  // Each message is matched as a part of the error, so the text around it may change, but the
  // entry's index and key must stay in it.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"[1, 2]", "inputs[0]: expected an object"},
      {R"([{"throttle": 1}])", "inputs[0].time"},
      {R"([{"time": -1}])", "inputs[0].time"},
      {R"([{"time": 1, "throttle": "full"}])", "inputs[0].throttle"},
      {R"([{"time": 1, "blinker": "up"}])", "inputs[0].blinker"},
      {R"([{"time": 1, "gear": "fifth"}])", "inputs[0].gear"},
      {R"([{"time": 1, "horn": true}])", "unknown key \"horn\""},
      {R"({"duration": -3, "inputs": []})", "duration"},
      {R"({"inputs": [], "speed": 3})", "unknown key \"speed\""},
      {"not json", "not JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::ParseText(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(InputScript::ParseText(std::string(InputScript::MAX_FILE_BYTES + 1, ' '), error));
}

TEST(HeadlessPlayOptionsTest, FlagsAreCheckedAgainstTheTables) {
  // Levels count from 0, so a map with twelve ends at 11. A vehicle may be given by name or by
  // number, and without the flag map 1, level 23 yields vehicle 4.
  struct Case {
    std::map<std::string, std::string> flags;
    bool ok;
    int map, level, vehicle;
  } cases[] = {
      {{{"play", "career"}, {"map", "1"}, {"level", "23"}}, true, 1, 23, 4},
      {{{"play", "career"}, {"map", "2"}, {"level", "12"}}, false, 0, 0, 0},  // the highway has 12
      {{{"play", "career"}, {"map", "4"}}, false, 0, 0, 0},
      {{{"play", "career"}, {"level", "x"}}, false, 0, 0, 0},
      {{{"play", "career"}, {"vehicle", "mini"}}, true, 0, 0, 8},
      {{{"play", "career"}, {"vehicle", "9"}}, true, 0, 0, 9},
      {{{"play", "career"}, {"vehicle", "tractor"}}, false, 0, 0, 0},
      {{{"play", "race"}}, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    HeadlessPlay::Options o;
    std::string error;
    // A flag that was not given returns nullopt, which keeps it apart from one given with an empty
    // value.
    auto flag = [&](const std::string& name) -> std::optional<std::string> {
      auto it = c.flags.find(name);
      return it == c.flags.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    bool ok = HeadlessPlay::ParseOptions(flag, o, error);
    EXPECT_EQ(ok, c.ok) << error;
    // The zeros in the refused rows are fillers and are not compared.
    if (!ok || !c.ok) continue;
    EXPECT_EQ(o.map, c.map);
    EXPECT_EQ(o.level, c.level);
    EXPECT_EQ(o.vehicle, c.vehicle);
  }
}

}  // namespace
}  // namespace pv
