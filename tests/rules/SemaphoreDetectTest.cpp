#include "RulesFixture.h"
#include "rules/SemaphoreDetect.h"
#include "traffic/SemaphoreController.h"

namespace pv::test {
namespace {

// The intersection's timer is left out: each case sets the gates itself.
class SemaphoreDetectTest : public RulesFixture {
 protected:
  void SetUp() override {
    MakeScore();
    volume = MakeVolume("Crossing", {0, 0, 0}, {10, 4, 10});
    volume->gameObject->tag = "Semaphore";
    lights = volume->gameObject->AddComponent<SemaphoreController>();
    lights->SetEnabled(false);
    MakeCar({0, 0, -12});
    detect = car->AddComponent<SemaphoreDetect>();
  }
  BoxCollider* volume = nullptr;
  SemaphoreController* lights = nullptr;
  SemaphoreDetect* detect = nullptr;
};

TEST_F(SemaphoreDetectTest, ClosedGateCostsOnceOpenGateNothing) {
  struct Case {
    bool gate0Open;
    std::vector<int> points;
  };
  const Case cases[] = {{false, {-80}}, {true, {}}};
  for (const Case& c : cases) {
    score->events = {};
    car->transform->SetPosition({0, 0, -12});
    Frames(2);
    lights->GATE = {c.gate0Open, !c.gate0Open, c.gate0Open, !c.gate0Open};
    DriveThrough({{0, 0, 0}});
    EXPECT_EQ(detect->enter, Intersection::GATE0);
    // However long it stays inside, and whatever the light does meanwhile.
    lights->GATE = {false, false, false, false};
    Frames(100);
    lights->GATE = {true, true, true, true};
    DriveThrough({{0, 0, 12}});
    EXPECT_EQ(PushedPoints(), c.points) << "gate 0 open " << c.gate0Open;
    EXPECT_FALSE(detect->enterDone);
  }
  lights->GATE = {false, false, false, false};
  car->transform->SetPosition({0, 0, -12});
  score->events = {};
  DriveThrough({{0, 0, 0}});
  ASSERT_EQ(Pushed().size(), 1u);
  EXPECT_EQ(Pushed()[0].message, "-80 得分 " + RuleText(LANG::Key::NOT_STOPPING_ON_RED) + "!");
}

TEST_F(SemaphoreDetectTest, BackingOutAndInAgainIsJudgedAgain) {
  lights->GATE = {false, true, false, true};
  DriveThrough({{0, 0, -4}, {0, 0, -12}, {0, 0, -4}});
  EXPECT_EQ(PushedPoints(), (std::vector<int>{-80, -80}));
}

TEST_F(SemaphoreDetectTest, EntryGateDecidesWhichLightCounts) {
  lights->GATE = {true, false, true, false};  // gates 0 and 2 open, 1 and 3 closed
  car->transform->SetPosition({-12, 0, 0});
  car->transform->SetEulerAngles({0, 90, 0});
  DriveThrough({{0, 0, 0}});
  EXPECT_EQ(detect->enter, Intersection::GATE1);
  EXPECT_EQ(PushedPoints(), std::vector<int>{-80});
}

TEST_F(SemaphoreDetectTest, IsRedOutsideTheGatesIsFalse) {
  EXPECT_FALSE(detect->IsRed()) << "no controller";
  detect->semaphoreController = lights;
  detect->enter = static_cast<Intersection::Gate>(7);
  EXPECT_FALSE(detect->IsRed());
  detect->enter = Intersection::GATE2;
  EXPECT_TRUE(detect->IsRed());
}

}  // namespace
}  // namespace pv::test
