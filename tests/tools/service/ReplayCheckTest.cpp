/*
 * Feeds replay texts to ReplayCheck and expects a verdict for each. The cases start from a
 * plausible drive turned into JSON and then break one thing, either in the data before writing or
 * in the text afterwards, so that a refusal points to that one change. Limits are tested on both
 * sides where the exact edge matters.
 */
#include <gtest/gtest.h>

#include "ReplayCheck.h"

namespace pv::service {
namespace {

// A drive of `samples` samples, one metre apart every tenth of a second (36 km/h).
ReplayData Drive(size_t samples) {
  ReplayData d;
  d.playerId = "p1";
  d.playerName = "Ana";
  d.licencePlate = "PV 1";
  d.map = 1;
  d.level = 3;
  d.xp = 120;
  for (size_t i = 0; i < samples; ++i)
    d.Transforms.emplace_back(Vector3(static_cast<float>(i), 0, 0), Quaternion(1, 0, 0, 0), 0.1f);
  return d;
}

TEST(ReplayCheck, TakesAGameReplayAndRefusesWhatNoGameWrites) {
  const ReplayCheckResult good = ReplayCheck::Check(Drive(3).ToJSON());
  ASSERT_TRUE(good.ok) << good.error;
  EXPECT_EQ(good.data, Drive(3));

  struct Case {
    const char* what;
    std::string text;
  };
  auto edit = [](auto change) {
    ReplayData d = Drive(5);
    change(d);
    return d.ToJSON();
  };
  std::string missingKey = Drive(2).ToJSON();
  // The 9 characters are the key, its value and the comma, so the rest stays valid JSON. If the
  // writer's format changes, find returns npos and replace throws instead of testing an unchanged
  // text.
  missingKey.replace(missingKey.find("\"xp\":120,"), 9, "");
  std::string hugeNumber = Drive(2).ToJSON();
  // The first match is sample 1, as sample 0 has x = 0. 1e999 exceeds even a double, while the
  // 1e300 below fits a double but not a float.
  hugeNumber.replace(hugeNumber.find("\"x\":1,"), 6, "\"x\":1e999,");
  std::string floatOverflow = Drive(2).ToJSON();
  floatOverflow.replace(floatOverflow.find("\"x\":1,"), 6, "\"x\":1e300,");
  const Case cases[] = {
      {"not JSON", "M0L0"},
      {"an array", "[]"},
      {"a key missing", missingKey},
      {"a number beyond double", hugeNumber},
      {"a number beyond float", floatOverflow},
      {"no samples", Drive(0).ToJSON()},
      {"more than 12000 samples", Drive(12001).ToJSON()},
      {"negative time step", edit([](ReplayData& d) { d.Transforms[2].timeDelta = -0.1f; })},
      {"absurd time step", edit([](ReplayData& d) { d.Transforms[2].timeDelta = 60; })},
      {"moving in no time", edit([](ReplayData& d) { d.Transforms[2].timeDelta = 0; })},
      {"faster than any car", edit([](ReplayData& d) { d.Transforms[3].position.x = 500; })},
      {"not a rotation", edit([](ReplayData& d) { d.Transforms[1].rotation = Quaternion(2, 0, 0, 0); })},
      {"map out of range", edit([](ReplayData& d) { d.map = 4; })},
      {"level out of range", edit([](ReplayData& d) { d.map = 2, d.level = 12; })},
      {"negative level", edit([](ReplayData& d) { d.level = -1; })},
      {"control character in the name", edit([](ReplayData& d) { d.playerName = "A\x01na"; })},
      {"name too long", edit([](ReplayData& d) { d.playerName = std::string(65, 'a'); })},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReplayCheck::Check(c.text).ok) << c.what;

  // A paused game samples on without time passing: the car stands, and that is a drive.
  ReplayData paused = Drive(4);
  // Sample 2 now repeats position 1 with no time passing. Sample 3 is then 2 m further after 0.1
  // s, which is 72 km/h and still a plausible speed.
  paused.Transforms[2] = paused.Transforms[1];
  paused.Transforms[2].timeDelta = 0;
  EXPECT_TRUE(ReplayCheck::Check(paused.ToJSON()).ok);
  // 12000 samples is the largest accepted size; the table above refuses 12001.
  EXPECT_TRUE(ReplayCheck::Check(Drive(12000).ToJSON()).ok);
}

TEST(ReplayCheck, CleanText) {
  EXPECT_TRUE(ReplayCheck::IsCleanText("", 4));
  EXPECT_TRUE(ReplayCheck::IsCleanText("冒险家", 9));
  // The limit counts bytes, not characters: these three characters take 3 bytes each in UTF-8, so
  // 9 is enough and 8 is not.
  EXPECT_FALSE(ReplayCheck::IsCleanText("冒险家", 8));
  for (const char* bad :
       {"a\tb", "a\x7f", "\xc2\x85", "\xed\xa0\x80", "\xc0\xaf", "\xf5\x80\x80\x80", "\xe4\xb8"})
    EXPECT_FALSE(ReplayCheck::IsCleanText(bad, 16)) << bad;
}

}  // namespace
}  // namespace pv::service
