#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "services/NativeHandler.h"
#include "services/WebConfigurator.h"

namespace pv {
namespace {

using namespace std::chrono_literals;
using Break = NativeHandler::Break;

class NativeHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WebConfigurator::Reset();
    NativeHandler::Reset();
    NativeHandler::SetClock([this] { return now; });
  }
  void TearDown() override {
    NativeHandler::SetClock(nullptr);
    NativeHandler::Reset();
    WebConfigurator::Reset();
  }
  // Requests a break at `at` seconds; true when an interstitial was asked for. The break must
  // continue through its callback exactly once either way.
  bool BreakAt(double at, Break which) {
    now = start +
          std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(at));
    int before = NativeHandler::InterstitialRequests();
    int continued = 0;
    NativeHandler::OnBreak(which, [&] { ++continued; });
    EXPECT_EQ(continued, 1) << "break at " << at;
    return NativeHandler::InterstitialRequests() > before;
  }
  std::chrono::system_clock::time_point start = std::chrono::system_clock::time_point(1'700'000'000s);
  std::chrono::system_clock::time_point now = start;
  LogCapture log;
};

TEST_F(NativeHandlerTest, BreaksAreSpacedBySixtySeconds) {
  const struct {
    double at;
    Break which;
    bool ad;
  } steps[] = {
      {0, Break::GAME_ENTER, true},    // the first break of a run always passes
      {30, Break::GAME_ENTER, false},  // too soon
      {60, Break::GAME_EXIT, false},   // exactly 60 s is not enough
      {61, Break::GAME_EXIT, true},    // 61 s after the first
      {100, Break::GAME, false},      {121.5, Break::GAME, true},
  };
  for (const auto& s : steps) EXPECT_EQ(BreakAt(s.at, s.which), s.ad) << "at " << s.at;
}

TEST_F(NativeHandlerTest, ABreakWithoutAnAdStillRestartsTheWindow) {
  EXPECT_FALSE(BreakAt(0, Break::MENU));         // menuBreak is 0 by default
  EXPECT_FALSE(BreakAt(10, Break::GAME_ENTER));  // within 60 s of the menu break
  EXPECT_TRUE(BreakAt(61, Break::GAME_ENTER));
}

TEST_F(NativeHandlerTest, ConfigurationSwitchesEachBreak) {
  WebConfigurator::Instance().data.gameEnterBreak = 0;
  WebConfigurator::Instance().data.menuExitBreak = 3;
  EXPECT_FALSE(BreakAt(0, Break::GAME_ENTER));
  EXPECT_FALSE(BreakAt(100, Break::GAME_ENTER));
  EXPECT_TRUE(BreakAt(200, Break::MENU_EXIT));
}

TEST_F(NativeHandlerTest, NotificationsContinueThePendingBreakAndTheMissingBridgeIsNoWarning) {
  int first = 0, second = 0;
  Log::SetVerbose(true);
  NativeHandler::OnGameEnter([&] { ++first; });
  Log::SetVerbose(false);
  EXPECT_EQ(first, 1);
  // This build has no companion: the interstitial that cannot be shown is said in verbose output only.
  EXPECT_TRUE(log.Contains(Log::Level::INFO, "showInterstitial"));
  EXPECT_EQ(log.Count(Log::Level::WARNING), 0);
  NativeHandler::OnGameExit([&] { ++second; });
  // A late notification from the Android side runs the latest callback again (it is kept).
  NativeHandler handler;
  handler.OnInterstitialClosed();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(NativeHandlerTest, ConfigurationDefaults) {
  WebConfiguration c = WebConfiguration::Create();
  EXPECT_EQ(c.menuBreak, 0);
  EXPECT_EQ(c.gameEnterBreak, 1);
  EXPECT_EQ(c.gameBreak, 1);
  EXPECT_EQ(c.gameExitBreak, 1);
  EXPECT_EQ(c.menuExitBreak, 0);
  EXPECT_EQ(c.currentVersion, 0);
  EXPECT_TRUE(c.allowReplayRecord);
  EXPECT_TRUE(c.allowReplayUploads);
  EXPECT_EQ(c.reward, 10);
  EXPECT_FALSE(c.bannerAd.has_value());
  EXPECT_FALSE(WebConfiguration::IS_LOADED);
}

}  // namespace
}  // namespace pv
