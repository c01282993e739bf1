/*
 * Checks coroutines that a component starts and the engine resumes: their order, time waits,
 * nesting, polling and stopping. A routine runs to its first wait inside StartCoroutine and goes
 * on only as the test ticks the engine, so the test decides how many frames pass and how long they
 * are. Progress is recorded in a shared log or through pointers to the test's variables.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace pv {
namespace {

struct Host : Component {};

std::vector<std::string> log;

// The name is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary string would dangle after the first wait.
Routine Steps(std::string name, int n) {
  for (int i = 0; i < n; ++i) {
    log.push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
}

// Writes the game time only once the wait is over, so a target preset to -1 tells that the routine
// is still waiting. The target must outlive the routine.
Routine Timed(double* resumedAt, float seconds, bool real) {
  if (real) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  *resumedAt = Time::GameTime();
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { log.clear(); }
  // Declared before host, because members are initialized in this order and the engine must exist
  // when the object is created.
  Engine engine;
  Host* host = GameObject::Create("H")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOnceAFrameInStartOrder) {
  host->StartCoroutine(Steps("a", 3));
  host->StartCoroutine(Steps("b", 2));
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  // "a" logs its last step in the second tick but is still suspended in the wait after it; this
  // third tick lets it finish, which brings the count to 0.
  engine.Tick(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2"}));
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsStandAtTimeScaleZeroRealTimeWaitsGoOn) {
  double game = -1, real = -1;
  host->StartCoroutine(Timed(&game, 0.1f, false));
  host->StartCoroutine(Timed(&real, 0.1f, true));
  Time::SetTimeScale(0);
  // 20 frames of 0.02 s make 0.4 s of real time, past the 0.1 s wait, while game time stands
  // still. The 5 frames at scale 1 later add the 0.1 s of game time.
  engine.RunFrames(20, 0.02f);
  EXPECT_EQ(game, -1);
  EXPECT_NE(real, -1);
  Time::SetTimeScale(1);
  engine.RunFrames(5, 0.02f);
  EXPECT_NEAR(game, 0.1, 1e-4);
}

TEST_F(RoutineTest, NestedRoutinesConditionsAndPollables) {
  struct Transfer {
    int framesLeft = 2;
    bool IsDone() const { return framesLeft == 0; }
    int Result() const { return 200; }
  };
  static Transfer transfer;
  // The static object keeps its state when the test is repeated in one process, so it is reset
  // here.
  transfer = Transfer{};
  bool flag = false;
  // The coroutine reaches its captures through the lambda object, so the lambda is a named
  // variable that outlives the routine, not a temporary.
  auto outer = [&]() -> Routine {
    log.push_back("start");
    co_await Steps("inner", 2);
    log.push_back("after inner");
    co_await WaitUntil{[&] { return flag; }};
    log.push_back("flag");
    int status = co_await transfer;
    log.push_back("status " + std::to_string(status));
  };
  host->StartCoroutine(outer());
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "inner0", "inner1", "after inner"}));
  flag = true;
  engine.Tick(0.02f);
  EXPECT_EQ(log.back(), "flag");
  transfer.framesLeft = 0;
  engine.Tick(0.02f);
  EXPECT_EQ(log.back(), "status 200");
}

TEST_F(RoutineTest, StoppingAndEndingWithTheOwner) {
  RoutineHandle h = host->StartCoroutine(Steps("a", 100));
  engine.RunFrames(2, 0.02f);
  host->StopCoroutine(h);
  engine.RunFrames(2, 0.02f);
  // "a0" at the start and one entry for each of the two frames; the frames after the stop add
  // none.
  EXPECT_EQ(log.size(), 3u);

  auto self = [&]() -> Routine {
    log.push_back("self");
    co_await NextFrame{};
    host->StopAllCoroutines();  // stopping itself takes effect at its next wait
    co_await NextFrame{};
    log.push_back("never");
  };
  host->StartCoroutine(self());
  // "b" has the same owner, so the stop called from inside the first routine ends it as well.
  host->StartCoroutine(Steps("b", 100));
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
  EXPECT_EQ(engine.Routines().Count(), 0u);

  host->StartCoroutine(Steps("c", 100));
  host->gameObject->SetActive(false);  // deactivation stops routines
  EXPECT_EQ(engine.Routines().Count(), 0u);
  host->gameObject->SetActive(true);
  host->StartCoroutine(Steps("d", 100));
  GameObject::Destroy(host->gameObject);
  engine.Tick(0.02f);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

}  // namespace
}  // namespace pv
