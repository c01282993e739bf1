/*
 * Checks how the player's record, the level progress and the current selection map to keys in the
 * preference store. The record is loaded from the store when Instance() is first called after a
 * Reset and goes back only through Save, while the LevelData calls show up in the store at once.
 * The fixture empties the store and drops the shared records around each test, so each one decides
 * what the first load finds.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/Prefs.h"

namespace pv {
namespace {

using PlayerDataTest = CoreFixture;

// Shared by the untouched start and the state after DeleteAll, which must agree. A zeroed record
// would not pass: sound is on, and steering and gearbox differ from the options stored as 0.
void ExpectFirstStart(const PlayerData& d) {
  EXPECT_EQ(d.xp, 0);
  EXPECT_EQ(d.money, 0);
  EXPECT_TRUE(d.soundOn);
  EXPECT_EQ(d.steering, PlayerSelection::Steering::ARROWS);
  EXPECT_EQ(d.transmission, PlayerSelection::Transmission::AUTOMATIC);
  EXPECT_FALSE(d.TOSAccepted);
  EXPECT_TRUE(d.playerId.empty());
  EXPECT_TRUE(d.playerName.empty());
}

TEST_F(PlayerDataTest, FirstStartDefaults) {
  ExpectFirstStart(PlayerData::Instance());
}

TEST_F(PlayerDataTest, SaveWritesEveryKeyAndLoadReadsThemBack) {
  PlayerData& d = PlayerData::Instance();
  d.playerId = "abc";
  d.playerName = "Ana";
  d.xp = 1200;
  d.money = 340;
  d.soundOn = false;
  d.steering = PlayerSelection::Steering::TILTING;
  d.transmission = PlayerSelection::Transmission::MANUAL;
  d.TOSAccepted = true;
  d.Save();
  EXPECT_EQ(Prefs::GetString("player_id"), "abc");
  EXPECT_EQ(Prefs::GetString("player_name"), "Ana");
  EXPECT_EQ(Prefs::GetInt("xp_level"), 1200);
  EXPECT_EQ(Prefs::GetInt("money"), 340);
  // Zero is the expected value for these three, so the fallback of 7 tells a stored 0 from a key
  // that was never written.
  EXPECT_EQ(Prefs::GetInt("sounds", 7), 0);
  EXPECT_EQ(Prefs::GetInt("prefs_steering", 7), 0);
  EXPECT_EQ(Prefs::GetInt("prefs_gearbox", 7), 0);
  EXPECT_EQ(Prefs::GetInt("tos_accepted"), 1);

  // Drops the record in memory but leaves the store alone, so the values below can only come from
  // a fresh load.
  PlayerData::Reset();
  const PlayerData& again = PlayerData::Instance();
  EXPECT_EQ(again.playerId, "abc");
  EXPECT_EQ(again.xp, 1200);
  EXPECT_FALSE(again.soundOn);
  EXPECT_EQ(again.steering, PlayerSelection::Steering::TILTING);
  EXPECT_TRUE(again.TOSAccepted);
}

TEST_F(PlayerDataTest, StoredValuesAreReadAsTheRulesSay) {
  // The keys are set before the first Instance() call, because the load happens there; later
  // changes to the store would not reach the record.
  Prefs::SetInt("xp_level", -250);     // a negative count loads as 0
  Prefs::SetInt("sounds", 2);          // a boolean is true only when it is exactly 1
  Prefs::SetInt("prefs_steering", 9);  // out of range: used as read
  EXPECT_EQ(PlayerData::Instance().xp, 0);
  EXPECT_FALSE(PlayerData::Instance().soundOn);
  EXPECT_EQ(static_cast<int>(PlayerData::Instance().steering), 9);
}

TEST_F(PlayerDataTest, DeleteAllWipesTheWholeStoreAndReturnsToDefaults) {
  PlayerData& d = PlayerData::Instance();
  d.xp = 500;
  d.money = 10000;
  d.steering = PlayerSelection::Steering::JOYSTICK;
  d.Save();
  // Level progress, the language and a vehicle key are not fields of the record, so finding them
  // gone shows that the whole store is wiped, not just what Save writes.
  LevelData::SetLevelStars(1, 3, 3);
  LevelData::SetLevelPassed(1, 3);
  Prefs::SetInt("prefs_lang", 4);
  Prefs::SetInt("hummer", 1);

  PlayerData::DeleteAll();
  // No Reset is needed here: DeleteAll also discards the 500 xp and 10000 money held in memory.
  ExpectFirstStart(PlayerData::Instance());
  EXPECT_EQ(LevelData::GetLevelStars(1, 3), 0);
  EXPECT_FALSE(LevelData::GetLevelPassed(1, 3));
  EXPECT_FALSE(Prefs::HasKey("prefs_lang"));
  EXPECT_FALSE(Prefs::HasKey("hummer"));
}

TEST_F(PlayerDataTest, CompletingALevelWritesItsKeysAndOverwritesStars) {
  const struct {
    int map, level, stars;
    const char *starsKey, *passedKey, *nextKey;
  } cases[] = {
      {0, 0, 2, "level_stars_0", "level_passed_0", "level_1"},
      {2, 4, 3, "highway_level_stars_4", "highway_level_passed_4", "highway_level_5"},
      {7, 1, 1, "level_stars_1", "level_passed_1", "level_2"},
  };
  // Map 2 puts "highway_" before its keys, while map 7 uses the same plain keys as map 0.
  // Unlocking takes the next level's number, so finishing level 4 on map 2 sets "highway_level_5".
  for (const auto& c : cases) {
    LevelData::SetLevelStars(c.map, c.level, c.stars);
    LevelData::SetLevelPassed(c.map, c.level);
    LevelData::UnlockLevel(c.map, c.level + 1);
    EXPECT_EQ(Prefs::GetInt(c.starsKey), c.stars);
    EXPECT_EQ(Prefs::GetInt(c.passedKey), 1);
    EXPECT_EQ(Prefs::GetInt(c.nextKey), 1);
    EXPECT_TRUE(LevelData::GetLevelPassed(c.map, c.level));
  }
  // The first case left 2 stars here and the lower 1 replaces them: the setter does not keep the
  // best result.
  LevelData::SetLevelStars(0, 0, 1);
  EXPECT_EQ(LevelData::GetLevelStars(0, 0), 1);
}

TEST_F(PlayerDataTest, LastReplayMarker) {
  // A marker that was never set reads as no value, not as an empty name.
  EXPECT_FALSE(LevelData::GetLastReplayFileName().has_value());
  LevelData::SetLastReplayFileName("M0L3.rp");
  EXPECT_EQ(LevelData::GetLastReplayFileName(), "M0L3.rp");
  LevelData::ClearLastReplay();
  EXPECT_FALSE(Prefs::HasKey("last_replay"));
}

TEST_F(PlayerDataTest, SelectionStartsAtItsInitialValues) {
  PlayerSelection& s = PlayerSelection::Instance();
  EXPECT_EQ(s.vehicle, VehicleData::VehicleIndex::HUMMER);
  EXPECT_EQ(s.map, 0);
  EXPECT_EQ(s.level, 0);
  EXPECT_EQ(s.gameMode, PlayerSelection::GameMode::CAREER);
  EXPECT_TRUE(PlayerSelection::ModeInMask(PlayerSelection::GameMode::FREE_RIDE, 4 | 1));
  EXPECT_FALSE(PlayerSelection::ModeInMask(PlayerSelection::GameMode::MULTIPLAYER, 4 | 1));
}

}  // namespace
}  // namespace pv
