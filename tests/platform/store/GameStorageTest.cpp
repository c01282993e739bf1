// The store as a run holds it: opened for the run and flushed at its end, and a second game on
// the same folder that only reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/GameStorage.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {
namespace fs = std::filesystem;

TEST(GameStorage, OpensForTheRunAndFlushesAtItsEnd) {
  TempFolder tmp;
  {
    GameStorage storage((tmp.Path() / "data").string());
    EXPECT_TRUE(PreferenceStore::Instance().IsPersistent());
    EXPECT_EQ(DataFolder::Get().Root(), tmp.Path() / "data");
    PreferenceStore::Instance().SetInt("game_start_count", 3);  // never flushed by its writer
  }
  EXPECT_FALSE(PreferenceStore::Instance().IsPersistent());
  PreferenceStore s;
  ASSERT_TRUE(s.Open(tmp.Path() / "data"));
  EXPECT_EQ(s.GetInt("game_start_count"), 3);
  PreferenceStore::ResetInstance();
  ASSERT_TRUE(DataFolder::SetRoot({}));
}

// A second game on the same folder reads it and writes nothing there; the temporary that a killed
// writer left behind is removed by the next game that owns the folder.
TEST(GameStorage, ASecondGameWritesNothingAndTheNextOwnerCleansUp) {
  TempFolder tmp;
  const fs::path data = tmp.Path() / "data";
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const fs::path leftover = data / "replays" / (".M0L0.rp.tmp-" + std::to_string(gone) + "-0");
  ASSERT_TRUE(Files::CreateFolder(data / "replays"));
  ASSERT_TRUE(Files::WriteText(leftover, "half a replay"));

  PreferenceStore first;
  ASSERT_TRUE(first.Open(data));
  first.SetInt("money", 5);
  ASSERT_TRUE(first.Flush());
  {
    LogCapture log;
    GameStorage second(data.string());
    EXPECT_TRUE(PreferenceStore::Instance().IsHeldByAnother());
    EXPECT_EQ(PreferenceStore::Instance().GetInt("money"), 5);
    Status replay = DataFolder::Get().WriteText("replays/M0L0.rp", "{}");
    EXPECT_FALSE(replay);
    EXPECT_NE(replay.error().find("another running game"), std::string::npos) << replay.error();
    EXPECT_FALSE(DataFolder::Get().CreateFolder("kelvara"));
    EXPECT_FALSE(DataFolder::Get().Delete("prefs.db"));
    EXPECT_TRUE(fs::exists(leftover)) << "only the owner of the folder cleans it";
  }
  EXPECT_FALSE(fs::exists(data / "replays/M0L0.rp"));
  EXPECT_FALSE(fs::exists(data / "kelvara"));
  first.Close();
  {
    GameStorage next(data.string());
    EXPECT_FALSE(PreferenceStore::Instance().IsReadOnly());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(DataFolder::Get().WriteText("replays/M0L0.rp", "{}"));
  }
  EXPECT_EQ(PreferenceStore::ReadFile(data / "prefs.db").value().size(), 1u);
  PreferenceStore::ResetInstance();
  ASSERT_TRUE(DataFolder::SetRoot({}));
}

}  // namespace
}  // namespace pv
