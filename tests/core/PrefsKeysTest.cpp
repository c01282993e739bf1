/*
 * Compares the strings that tie game state to the store and to scene files with literal text, so
 * that a change in how they are built is noticed. Tables of cases cover the per-level keys, the
 * map prefixes, the fixed key names, the car and coin keys, and then the scene names and the final
 * exam rule. Map numbers outside 0 to 3 are expected to give the same strings as map 0. No case
 * opens a store, so the tests do not depend on each other.
 */
#include <gtest/gtest.h>

#include "core/MapSelector.h"
#include "core/PrefsKeys.h"

namespace pv {
namespace {

struct LevelKeyCase {
  int map;
  int level;
  const char* stars;
  const char* passed;
  const char* unlocked;
};

TEST(PrefsKeys, LevelKeysCarryTheMapPrefix) {
  // Map 2 at level 4 gives "highway_" + "level_stars_" + "4". The unlocked key has no middle word,
  // so it is just "highway_level_4".
  const LevelKeyCase cases[] = {
      {0, 0, "level_stars_0", "level_passed_0", "level_0"},
      {1, 11, "country_level_stars_11", "country_level_passed_11", "country_level_11"},
      {2, 4, "highway_level_stars_4", "highway_level_passed_4", "highway_level_4"},
      {3, 3, "map4_level_stars_3", "map4_level_passed_3", "map4_level_3"},
      // Outside the table: the city's keys.
      {7, 2, "level_stars_2", "level_passed_2", "level_2"},
      {-1, 23, "level_stars_23", "level_passed_23", "level_23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << " level " << c.level);
    EXPECT_EQ(PrefsKeys::LevelStars(c.map, c.level), c.stars);
    EXPECT_EQ(PrefsKeys::LevelPassed(c.map, c.level), c.passed);
    EXPECT_EQ(PrefsKeys::LevelUnlocked(c.map, c.level), c.unlocked);
  }
}

TEST(PrefsKeys, PrefixesOfEveryMap) {
  // 4 is the first number past the four maps, the place where an off-by-one in the range check
  // would show.
  const std::pair<int, const char*> cases[] = {{0, ""},      {1, "country_"}, {2, "highway_"},
                                               {3, "map4_"}, {4, ""},         {7, ""}};
  for (auto [map, prefix] : cases) EXPECT_EQ(PrefsKeys::MapPrefix(map), prefix) << "map " << map;
}

// The names on disk: a renamed key would silently drop every player's progress.
TEST(PrefsKeys, FixedKeysKeepTheirNames) {
  const std::pair<const char*, const char*> cases[] = {
      {PrefsKeys::PLAYER_ID, "player_id"},
      {PrefsKeys::PLAYER_NAME, "player_name"},
      {PrefsKeys::XP, "xp_level"},
      {PrefsKeys::MONEY, "money"},
      {PrefsKeys::SOUNDS, "sounds"},
      {PrefsKeys::STEERING, "prefs_steering"},
      {PrefsKeys::GEARBOX, "prefs_gearbox"},
      {PrefsKeys::TOS, "tos_accepted"},
      {PrefsKeys::LAST_REPLAY, "last_replay"},
      {PrefsKeys::LANG, "prefs_lang"},
      {PrefsKeys::LICENCE_PLATE, "licence_plate"},
      {PrefsKeys::GAME_START_COUNT, "game_start_count"},
      {PrefsKeys::REVIEW_ALREADY_DONE, "review_already_done"},
      {PrefsKeys::VIDEO_CONSUMED, "video_consumed"},
      {PrefsKeys::IS_CAN_SHOW, "isCanShow"},
  };
  // The characters are compared; EXPECT_EQ on two const char pointers would compare addresses.
  for (auto [constant, name] : cases) EXPECT_STREQ(constant, name);
}

TEST(PrefsKeys, CarAndCoinKeys) {
  // The unlock key is the bare car id, so no car may have an id equal to another key, such as
  // "money".
  EXPECT_EQ(PrefsKeys::VehicleUnlocked("hummer"), "hummer");
  EXPECT_EQ(PrefsKeys::VehicleColor("golf"), "vehicle_golf_color");
  EXPECT_EQ(PrefsKeys::VehicleWheels("golf"), "vehicle_golf_wheels");
  EXPECT_EQ(PrefsKeys::CoinCollected("country", "17"), "coin_collected_country:c17");
}

struct SceneCase {
  int map;
  int level;
  const char* mapScene;
  const char* lesson;
  const char* freeRide;
};

TEST(MapSelector, SceneNames) {
  const SceneCase cases[] = {
      {0, 0, "city", "L0", "free"},        {1, 11, "country", "CL11", "Cfree"},
      {1, 23, "country", "CL23", "Cfree"}, {2, 11, "highway", "HL11", "Hfree"},
      {3, 5, "map4", "M4L5", "M4free"},    {7, 2, "city", "L2", "free"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map);
    EXPECT_EQ(MapSelector::GetMapName(c.map), c.mapScene);
    // The name is the map's prefix, then L and the level: map 3 at level 5 gives "M4L5", while map
    // 0 has no prefix at all.
    EXPECT_EQ(MapSelector::GetLessonSceneName(c.map, c.level), c.lesson);
    EXPECT_EQ(MapSelector::GetFreeRideSceneName(c.map), c.freeRide);
  }
  EXPECT_EQ(MapSelector::GetMapLevelPrefix(0), "");
  EXPECT_EQ(MapSelector::GetMapLevelPrefix(7), "");
}

TEST(MapSelector, LevelCountsAndFinalExams) {
  // Levels count from 0, so the final exam is the count minus one: 23 for 24 levels, 11 for the 12
  // of map 2.
  EXPECT_EQ(MapSelector::LEVELS_COUNT, (std::array<int32_t, 4>{24, 24, 12, 24}));
  EXPECT_TRUE(MapSelector::IsFinalExam(0, 23));
  EXPECT_TRUE(MapSelector::IsFinalExam(2, 11));
  // 23 is the exam elsewhere, but map 2 ends at 11, so the check must use each map's own count.
  EXPECT_FALSE(MapSelector::IsFinalExam(2, 23));
  EXPECT_FALSE(MapSelector::IsFinalExam(1, 0));
}

}  // namespace
}  // namespace pv
