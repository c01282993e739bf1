/*
 * Checks the engine's clock and the timers that run on it by stepping whole frames of a chosen
 * length and counting what a small component receives. The tests create the Engine before their
 * objects, then drive it with Tick or RunFrames, so no wall-clock waiting is involved. Time scale
 * is changed between runs to separate game time, which drives fixed steps and timers, from real
 * time and Update.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace pv {
namespace {

struct Counter : Component {
  int fixed = 0, updates = 0;
  float lastDelta = -1;
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++updates;
    lastDelta = Time::DeltaTime();
  }
};

// At scale 0.5, 50 frames of 0.02 s give 0.5 s of game time, hence 25 more steps; ten 0.05 s
// frames at scale 1 add 25 again. The frame count ignores scale: 50 + 50 + 10.
TEST(TimeTest, FixedStepsFollowScaledTime) {
  Engine engine;
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  engine.RunFrames(50, 0.02f);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-5);

  Time::SetTimeScale(0.5f);
  engine.RunFrames(50, 0.02f);
  EXPECT_EQ(c->fixed, 75);
  EXPECT_NEAR(Time::GameTime(), 1.5, 1e-5);

  Time::SetTimeScale(1);
  engine.RunFrames(10, 0.05f);  // long frames run several steps
  EXPECT_EQ(c->fixed, 100);
  EXPECT_EQ(Time::FrameCount(), 110u);
}

TEST(TimeTest, TimeScaleZeroStopsGameTimeButNotUpdateOrRealTime) {
  Engine engine;
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  engine.Tick(0.02f);
  Time::SetTimeScale(0);
  double game = Time::GameTime(), real = Time::RealTime();
  int fixed = c->fixed, updates = c->updates;
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(c->fixed, fixed);
  EXPECT_EQ(c->updates, updates + 10);
  EXPECT_EQ(c->lastDelta, 0.0f);
  EXPECT_EQ(Time::GameTime(), game);
  EXPECT_NEAR(Time::RealTime(), real + 0.2, 1e-5) << "headless real time is the simulated clock";
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.02f, 1e-7);
}

TEST(TimeTest, InvokeAndRepeatOnGameTime) {
  Engine engine;
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  std::vector<double> once, repeat;
  c->Invoke(
      "once", [&] { once.push_back(Time::GameTime()); }, 0.5f);
  c->InvokeRepeating(
      "tick", [&] { repeat.push_back(Time::GameTime()); }, 1.0f, 1.0f);
  EXPECT_TRUE(c->IsInvoking("tick"));
  // 251 frames reach 5.02 s, so rounding in the summed deltas cannot drop the fifth tick.
  engine.RunFrames(50 * 5 + 1, 0.02f);  // a bit over 5 s
  ASSERT_EQ(once.size(), 1u);
  // A timer fires on the first frame at or past its due time, so it may be one 0.02 s frame late.
  EXPECT_NEAR(once[0], 0.5, 0.021);
  ASSERT_EQ(repeat.size(), 5u);
  for (size_t i = 0; i < repeat.size(); ++i) EXPECT_NEAR(repeat[i], 1.0 + i, 0.021);
  EXPECT_FALSE(c->IsInvoking("once"));

  c->CancelInvoke("tick");
  engine.RunFrames(100, 0.02f);
  EXPECT_EQ(repeat.size(), 5u);

  // Paused: due times stand still with game time.
  c->Invoke(
      "later", [&] { once.push_back(Time::GameTime()); }, 0.1f);
  Time::SetTimeScale(0);
  engine.RunFrames(100, 0.02f);
  EXPECT_EQ(once.size(), 1u);
  Time::SetTimeScale(1);
  // 0.12 s of game time, just past the 0.1 s delay.
  engine.RunFrames(6, 0.02f);
  EXPECT_EQ(once.size(), 2u);
}

TEST(TimeTest, LongFramesCatchUpRepeatingTimers) {
  Engine engine;
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  int n = 0;
  c->InvokeRepeating(
      "t", [&] { ++n; }, 0.1f, 0.1f);
  engine.RunFrames(3, 0.3f);  // 0.9 s in three frames
  // Due times 0.1 to 0.9 give three calls in each frame, not one.
  EXPECT_EQ(n, 9);
}

TEST(TimeTest, TimersEndWithTheirComponent) {
  Engine engine;
  GameObject* o = GameObject::Create("O");
  auto* c = o->AddComponent<Counter>();
  int n = 0;
  c->InvokeRepeating(
      "t", [&] { ++n; }, 0.02f, 0.02f);
  engine.RunFrames(3, 0.02f);
  GameObject::Destroy(o);
  engine.Tick(0.02f);  // the object lives to the end of this frame
  int before = n;
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(n, before);
  // The timer entry itself must be gone, not merely silent.
  EXPECT_EQ(engine.GetTimers().Count(), 0u);
}

}  // namespace
}  // namespace pv
