#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/LevelData.h"
#include "core/LicencePlate.h"
#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {

// The records against the real store on disk: what was flushed survives a restart, what was only
// set does not.
class StoreRoundTripTest : public CoreFixture {
 protected:
  void Restart() {
    PreferenceStore::ResetInstance();  // closes without flushing, as a crash would
    ASSERT_TRUE(PreferenceStore::Instance().Open(folder.Path()));
    PlayerData::Reset();
  }
  TempFolder folder;
};

TEST_F(StoreRoundTripTest, FlushedProgressSurvivesARestart) {
  ASSERT_TRUE(PreferenceStore::Instance().Open(folder.Path()));
  PlayerData& d = PlayerData::Instance();
  d.xp = 75;
  d.money = 30;
  d.playerId = "id1";
  d.Save();
  LevelData::SetLevelStars(1, 11, 2);
  LevelData::SetLevelPassed(1, 11);
  LevelData::SetLastReplayFileName("M1L11.rp");
  LicencePlate::SetText("zg 77");
  LevelData::Save();
  LevelData::SetLevelStars(2, 0, 3);  // never flushed

  Restart();
  EXPECT_EQ(PlayerData::Instance().xp, 75);
  EXPECT_EQ(PlayerData::Instance().money, 30);
  EXPECT_EQ(PlayerData::Instance().playerId, "id1");
  EXPECT_EQ(LevelData::GetLevelStars(1, 11), 2);
  EXPECT_TRUE(LevelData::GetLevelPassed(1, 11));
  EXPECT_EQ(LevelData::GetLastReplayFileName(), "M1L11.rp");
  EXPECT_EQ(LicencePlate::GetText(), "ZG 77");
  EXPECT_EQ(LevelData::GetLevelStars(2, 0), 0);

  LevelData::ClearLastReplay();  // flushes itself
  PlayerData::DeleteAll();
  Restart();
  EXPECT_FALSE(LevelData::GetLastReplayFileName().has_value());
  EXPECT_EQ(PlayerData::Instance().xp, 0);
  EXPECT_EQ(LevelData::GetLevelStars(1, 11), 0);
  PreferenceStore::ResetInstance();
}

TEST_F(StoreRoundTripTest, AbsentAndOtherTypedKeysReadAsTheirDefaults) {
  Prefs::SetString("xp_level", "lots");  // a key of the wrong type
  Prefs::SetInt("player_name", 5);
  EXPECT_EQ(PlayerData::Instance().xp, 0);
  EXPECT_EQ(PlayerData::Instance().playerName, "");
  EXPECT_FALSE(Prefs::FindString("player_name").has_value());
  Prefs::SetString("s", "a");  // the probe values themselves
  Prefs::SetInt("i", 0);
  Prefs::SetFloat("f", 1);
  EXPECT_EQ(Prefs::FindString("s"), "a");
  EXPECT_EQ(Prefs::GetInt("i", 9), 0);
  EXPECT_EQ(Prefs::GetFloat("f", 9), 1.0f);
}

}  // namespace
}  // namespace pv
