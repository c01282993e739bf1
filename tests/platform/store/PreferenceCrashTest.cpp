// What a game that dies leaves in the store: the state of its last completed flush.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "ChildProcess.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {

TEST(PreferenceCrash, ChildDyingBeforeOrAfterItsFlush) {
  struct Case {
    bool flushBeforeDeath;
    int32_t expectedXp;
    bool expectName;
  };
  for (Case c : {Case{false, 100, false}, Case{true, 200, true}}) {
    SCOPED_TRACE(c.flushBeforeDeath ? "dies after the flush" : "dies before the flush");
    TempFolder tmp;
    {
      PreferenceStore s;
      ASSERT_TRUE(s.Open(tmp.Path()));
      s.SetInt("xp_level", 100);
      ASSERT_TRUE(s.Flush());
    }
    int status = test::RunChild([&] {
      PreferenceStore s;
      if (!s.Open(tmp.Path())) ::_exit(3);
      s.SetInt("xp_level", 200);
      s.SetString("player_name", "new");
      if (c.flushBeforeDeath && !s.Flush()) ::_exit(4);
      ::raise(SIGKILL);
    });
    ASSERT_TRUE(test::KilledBy(status, SIGKILL));
    LogCapture log;
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_EQ(s.GetInt("xp_level"), c.expectedXp);
    EXPECT_EQ(s.HasKey("player_name"), c.expectName);
    EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
  }
}

// Killed at random moments, also in the middle of a commit: every key of one flush carries the
// same generation, and the file never needs recovery.
TEST(PreferenceCrash, KilledDuringFlushesLeavesOneWholeFlush) {
  constexpr int KEYS = 200;
  TempFolder tmp;
  std::mt19937 rng(11);
  int32_t lastSeen = 0;
  for (int round = 0; round < 8; ++round) {
    pid_t pid = test::StartChild([&] {
      PreferenceStore s;
      if (!s.Open(tmp.Path())) ::_exit(3);
      for (int32_t gen = s.GetInt("k0") + 1;; ++gen) {
        for (int k = 0; k < KEYS; ++k) s.SetInt("k" + std::to_string(k), gen);
        s.Flush();
      }
    });
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(test::KilledBy(test::WaitChild(pid), SIGKILL));

    LogCapture log;
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_EQ(log.Count(Log::Level::ERROR), 0) << "round " << round;
    int32_t gen = s.GetInt("k0");
    for (int k = 1; k < KEYS; ++k) ASSERT_EQ(s.GetInt("k" + std::to_string(k)), gen) << "round " << round;
    EXPECT_GE(gen, lastSeen);
    lastSeen = gen;
  }
  EXPECT_GT(lastSeen, 0);  // the child did get flushes through
}

// A second game started while the first runs reads the saves but cannot write over them.
TEST(PreferenceCrash, SecondGameInAnotherProcessOnlyReads) {
  TempFolder tmp;
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  pid_t pid = test::StartChild([&] {
    PreferenceStore first;
    if (!first.Open(tmp.Path())) ::_exit(3);
    first.SetInt("money", 500);
    if (!first.Flush()) ::_exit(4);
    char c = 'r';
    if (::write(toParent[1], &c, 1) != 1) ::_exit(5);
    if (::read(toChild[0], &c, 1) != 1) ::_exit(6);  // the parent has tried its writes
    first.SetInt("money", 650);
    if (!first.Flush()) ::_exit(7);
  });
  char c = 0;
  ASSERT_EQ(::read(toParent[0], &c, 1), 1);
  {
    LogCapture log;
    PreferenceStore second;
    ASSERT_TRUE(second.Open(tmp.Path()));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_EQ(second.GetInt("money"), 500);
    second.SetInt("money", 0);
    EXPECT_FALSE(second.Flush());
  }
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  int status = test::WaitChild(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
  PreferenceStore after;
  ASSERT_TRUE(after.Open(tmp.Path()));
  EXPECT_FALSE(after.IsReadOnly());
  EXPECT_EQ(after.GetInt("money"), 650);
}

}  // namespace
}  // namespace pv
