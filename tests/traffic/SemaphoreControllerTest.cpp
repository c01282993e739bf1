/*
 * Builds a crossing of four lamps under one controller, advances game time in 0.02 s ticks and
 * checks the signals against expected patterns. Lamp colours and gate flags are turned into
 * four-character strings, so the whole crossing is compared at once, with character k standing for
 * lamp or gate k. The tests cover the state after one tick, two full 16-second cycles, a zero time
 * scale and a null entry in the controller's lamp list.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "traffic/Semaphore.h"
#include "traffic/SemaphoreController.h"

namespace pv::test {
namespace {

class SemaphoreControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* crossing = GameObject::Create("Crossing");
    for (int k = 0; k < 4; ++k) {
      GameObject* lamp = GameObject::Create("Lamp" + std::to_string(k), crossing->transform);
      for (const char* bulb : {"green", "red", "yellow"})
        GameObject::Create(bulb, lamp->transform)->AddComponent<SpriteRenderer>();
      // Nothing here assigns the bulb pointers, so the non-null check in TagsAndBulbs shows that
      // the lamp finds its own children.
      lamps[k] = lamp->AddComponent<Semaphore>();
    }
    controller = crossing->AddComponent<SemaphoreController>();
    controller->semaphores.assign(lamps.begin(), lamps.end());
  }

  // 'G', 'Y' or 'R' for a lamp; '?' when not exactly one bulb is lit.
  char Lamp(int k) const {
    const Semaphore* s = lamps[k];
    const bool g = s->greenColor == Semaphore::PURE_GREEN, y = s->yellowColor == s->yellow,
               r = s->redColor == s->red;
    if (g + y + r != 1) return '?';
    return g ? 'G' : y ? 'Y' : 'R';
  }
  std::string Lamps() const { return {Lamp(0), Lamp(1), Lamp(2), Lamp(3)}; }
  std::string Gates() const {
    std::string s;
    for (bool open : controller->GATE) s += open ? 'o' : 'x';
    return s;
  }

  Engine engine;
  std::array<Semaphore*, 4> lamps{};
  SemaphoreController* controller = nullptr;
};

TEST_F(SemaphoreControllerTest, TagsAndBulbs) {
  engine.Tick(0.02f);
  EXPECT_EQ(controller->gameObject->tag, "Semaphore");
  EXPECT_EQ(lamps[0]->gameObject->tag, "gate");
  ASSERT_NE(lamps[0]->greenBulb, nullptr);
  EXPECT_EQ(lamps[0]->greenBulb->color, Semaphore::PURE_GREEN) << "the bulb objects show the state";
  EXPECT_EQ(lamps[1]->redBulb->color, lamps[1]->red);
  EXPECT_EQ(lamps[1]->greenBulb->color, lamps[1]->black);
}

TEST_F(SemaphoreControllerTest, CycleOver32Seconds) {
  // Every gate reads red before the first tick.
  EXPECT_EQ(Gates(), "xxxx");

  // Sampled in the middle of each second, counted from the first tick.
  const char* lampsAt[16] = {"GRGR", "GRGR", "GRGR", "GRGR", "GRGR", "YRYR", "YRYR", "RYRY",
                             "RGRG", "RGRG", "RGRG", "RGRG", "RGRG", "RYRY", "RYRY", "YRYR"};
  // Gates don't simply mirror green: gates 0 and 2 stay open through their lamps' yellow in
  // seconds 5 and 6, then the pairs swap in second 7, while lamps 1 and 3 are still yellow.
  const char* gatesAt[16] = {"oxox", "oxox", "oxox", "oxox", "oxox", "oxox", "oxox", "xoxo",
                             "xoxo", "xoxo", "xoxo", "xoxo", "xoxo", "xoxo", "xoxo", "oxox"};
  engine.Tick(0.02f);  // Start and the first tick
  const double first = Time::GameTime();
  for (int second = 0; second < 32; ++second) {
    while (Time::GameTime() - first < second + 0.5) engine.Tick(0.02f);
    EXPECT_EQ(Lamps(), lampsAt[second % 16]) << "second " << second;
    EXPECT_EQ(Gates(), gatesAt[second % 16]) << "second " << second;
    // The step runs one ahead of the second and wraps at 8: second 6 gives 7, second 7 gives 0,
    // second 8 gives 1.
    EXPECT_EQ(controller->Step(), (second + 1) % 8) << "second " << second;
    if (second == 15) {
      EXPECT_TRUE(controller->IsGreenZ());
      // The lamp order is still rotated by two here, and is back to 0, 1, 2, 3 by second 32.
      EXPECT_EQ(controller->SemaphoreIndex(), (std::array<int, 4>{2, 3, 0, 1}));
    }
  }
  while (Time::GameTime() - first < 32.5) engine.Tick(0.02f);  // the tick of second 32
  EXPECT_EQ(controller->Step(), 1);
  EXPECT_TRUE(controller->IsGreenZ());
  EXPECT_EQ(controller->SemaphoreIndex(), (std::array<int, 4>{0, 1, 2, 3}));
  EXPECT_EQ(Lamps(), "GRGR");
}

TEST_F(SemaphoreControllerTest, PausedGameStopsTheCycle) {
  engine.RunFrames(100, 0.02f);  // 2 s
  const int step = controller->Step();
  Time::SetTimeScale(0);
  // Unpaused, these frames would last 10 s and move the step on by 2 modulo 8, so an equal step
  // can't be a wrapped one.
  engine.RunFrames(500, 0.02f);
  EXPECT_EQ(controller->Step(), step);
  Time::SetTimeScale(1);
}

TEST_F(SemaphoreControllerTest, MissingLampStillCyclesTheGates) {
  controller->semaphores[1] = nullptr;
  // 425 frames make 8.5 s, past the gate swap in second 7.
  engine.RunFrames(8 * 50 + 25, 0.02f);
  EXPECT_EQ(Gates(), "xoxo");
}

}  // namespace
}  // namespace pv::test
