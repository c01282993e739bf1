/*
 * Checks the scoring queue together with the banner that displays it. Events pushed through Score
 * wait in a stack; when the banner is idle, a tick takes the newest one, shows its text and only
 * then adds its points and counts a violation if they are negative. The banner holds and fades for
 * about 8.5 s, which sets the pace for the rest. Both components sit on one object, and the tests
 * advance time by ticking the engine or by stepping the banner directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "rules/Score.h"
#include "rules/UIEventMessage.h"

namespace pv::test {
namespace {

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = GameObject::Create("Score");
    // Added before the score, which picks up the banner on its own object as its
    // messageController.
    banner = o->AddComponent<UIEventMessage>();
    score = o->AddComponent<Score>();
  }
  // Seconds until the banner shows another text (or is idle when nothing else is pending).
  float SecondsUntilNext(int limit = 2000) {
    const std::string shown = banner->message;
    int n = 0;
    // The frame limit, 40 s by default, ends the loop if the banner never changes, so a failure
    // shows as a wrong time and not as a hang.
    while (banner->message == shown && banner->state != UIEventMessage::State::STOPPED && n < limit) {
      engine.Tick(0.02f);
      ++n;
    }
    return n * 0.02f;
  }
  Engine engine;
  UIEventMessage* banner = nullptr;
  Score* score = nullptr;
};

TEST_F(ScoreTest, MessageFormat) {
  EXPECT_EQ(Score::Message(-80, "R"), "-80 得分 R!");
  EXPECT_EQ(Score::Message(30, "F"), "+30 得分 F!");
  // Zero takes a plus sign, in line with its being treated as no violation.
  EXPECT_EQ(Score::Message(0, "N"), "+0 得分 N!");
}

TEST_F(ScoreTest, TheReportListsEveryEventWithItsTimeAndMarksTheOnesStillWaiting) {
  // 60 frames are 1.2 s, shown as 0:01 because fractions of a second are dropped.
  engine.RunFrames(60, 0.02f);  // over 1 s into the scene
  Score::PushEvent(Score::Event::Create(30, "+30 A!"));
  Score::PushEvent(Score::Event::Create(-50, "-50 B!"));
  engine.Tick(0.02f);  // takes the newest, B; A waits behind the banner
  // The report keeps the order of pushing although B was taken first. The ellipsis after A marks
  // it as still waiting.
  EXPECT_EQ(score->Report(), "0:01  +30 A!\u00A0\u2026\n0:01  -50 B!");
  EXPECT_EQ(score->xp, -50) << "a waiting event is listed, not counted";
  // Seconds are cut, not rounded, so 59.9 stays 0:59, and a negative time is shown as zero.
  const std::pair<double, const char*> times[] = {
      {0, "0:00"}, {59.9, "0:59"}, {61, "1:01"}, {600, "10:00"}, {-3, "0:00"}};
  for (auto [s, text] : times) EXPECT_EQ(Score::FormatTime(s), text) << s;
  // A long drive sums up what does not fit.
  for (size_t i = 0; i < Score::REPORT_LINES + 3; ++i) Score::PushEvent(Score::Event::Create(0, "n"));
  std::string report = score->Report();
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), static_cast<long>(Score::REPORT_LINES - 1));
  // With A and B there are REPORT_LINES + 5 events. One line goes to the summary, leaving
  // REPORT_LINES - 1 for events, so 6 are summed up.
  EXPECT_NE(report.find("+6 \u2026"), std::string::npos) << report;
}

TEST_F(ScoreTest, StarsFromViolations) {
  // Three stars less one per violation, never below zero.
  const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {7, 0}};
  for (auto [v, stars] : cases) EXPECT_EQ(Score::StarsFor(v), stars) << v;
}

TEST_F(ScoreTest, FirstEventIsTakenAtOnceNewestFirstOnePerIdleBanner) {
  ASSERT_EQ(Score::Instance, score);
  ASSERT_EQ(score->messageController, banner);
  Score::PushEvent(Score::Event::Create(-10, "a"));
  Score::PushEvent(Score::Event::Create(-20, "b"));
  Score::PushEvent(Score::Event::Create(-30, "c"));
  engine.Tick(0.02f);
  EXPECT_EQ(banner->message, "c");
  EXPECT_EQ(banner->color, UIEventMessage::RED);
  EXPECT_EQ(score->xp, -30);
  EXPECT_EQ(score->violationCount, 1);
  EXPECT_EQ(score->events.size(), 2u);

  // Nothing more while the banner holds and fades (about 3.9 s + 4.6 s).
  engine.RunFrames(400, 0.02f);
  EXPECT_EQ(banner->message, "c");
  EXPECT_EQ(score->violationCount, 1);
  EXPECT_NEAR(8.0f + SecondsUntilNext(), 8.5f, 0.3f);
  EXPECT_EQ(banner->message, "b");
  // Points follow the display order c, b, a, so the total runs -30, -50, -60.
  EXPECT_EQ(score->xp, -50);
  EXPECT_NEAR(SecondsUntilNext(), 8.5f, 0.3f);
  EXPECT_EQ(banner->message, "a");
  EXPECT_EQ(score->xp, -60);
  EXPECT_EQ(score->violationCount, 3);
  EXPECT_TRUE(score->events.empty());
}

TEST_F(ScoreTest, ZeroPointsIsGreenAndNoViolation) {
  Score::PushEvent(Score::Event::Create(0, "notice"));
  engine.Tick(0.02f);
  EXPECT_EQ(banner->color, UIEventMessage::GREEN);
  EXPECT_EQ(score->violationCount, 0);
  EXPECT_TRUE(banner->visible);
}

TEST_F(ScoreTest, DisabledScoreNeverCountsPendingEvents) {
  Score::PushEvent(Score::Event::Create(-50, "late"));
  // Disabled before the first tick, so the event stays in the stack and its points are not added.
  score->SetEnabled(false);
  engine.RunFrames(100, 0.02f);
  EXPECT_EQ(score->xp, 0);
  EXPECT_EQ(score->violationCount, 0);
}

TEST_F(ScoreTest, ShowDuringHoldReplacesTextPointsAlreadyCounted) {
  Score::PushEvent(Score::Event::Create(40, "reward"));
  engine.Tick(0.02f);
  engine.RunFrames(50, 0.02f);
  // One second into the hold. Calling the banner directly bypasses the score, so the text changes
  // while xp keeps the 40 added when the reward was taken.
  banner->Show("+$70", UIEventMessage::GREEN);
  engine.Tick(0.02f);
  EXPECT_EQ(banner->message, "+$70");
  EXPECT_EQ(banner->state, UIEventMessage::State::RUNNING);
  EXPECT_FLOAT_EQ(banner->alpha, 1);
  EXPECT_EQ(score->xp, 40);
}

TEST_F(ScoreTest, BannerHoldAndFadeDoNotDependOnFrameRate) {
  for (float dt : {0.01f, 0.05f}) {
    banner->Show("x", UIEventMessage::GREEN);
    float t = 0;
    while (banner->state != UIEventMessage::State::STOPPED) {
      // Stepping the banner by hand leaves the engine and the score out, so dt is the one thing
      // that differs between the two runs.
      banner->Step(dt);
      t += dt;
    }
    EXPECT_NEAR(t, 8.5f, 0.3f) << dt;
  }
}

TEST_F(ScoreTest, InstanceClearedWithScore) {
  GameObject::Destroy(score->gameObject);
  // The tick lets the destruction complete before Instance is checked.
  engine.Tick(0.02f);
  EXPECT_EQ(Score::Instance, nullptr);
  Score::Push(-10, "nobody listens");  // must not crash
}

}  // namespace
}  // namespace pv::test
