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

// With the light cycle running: entering while the own lamp shows yellow is allowed, red is not.
TEST_F(SemaphoreDetectTest, YellowEntriesPassRedEntriesCost) {
  struct Case {
    Vector3 from;  // outside the approach's side
    float second;  // of the cycle, counted from the first tick
    bool penalty;
  };
  const Case cases[] = {
      {{0, 0, -8}, 2.5f, false},  // gate 0, green
      {{0, 0, -8}, 6.5f, false},  // gate 0, yellow after green
      {{0, 0, -8}, 7.5f, true},   // gate 0, red
      {{-8, 0, 0}, 7.5f, false},  // gate 1, yellow before green
      {{-8, 0, 0}, 3.5f, true},   // gate 1, red
      {{0, 0, 8}, 15.5f, false},  // gate 2, yellow before green
      {{8, 0, 0}, 14.5f, false},  // gate 3, yellow after green
  };
  for (const Case& c : cases) {
    auto fresh = FreshWorld();
    BoxCollider* crossing = MakeVolume("Crossing", {0, 0, 0}, {10, 4, 10});
    auto* controller = crossing->gameObject->AddComponent<SemaphoreController>();
    MakeCar(c.from * 3.0f);
    car->AddComponent<SemaphoreDetect>();
    fresh->Tick(0.02f);  // Start and the first tick
    const double first = Time::GameTime();
    while (Time::GameTime() - first < c.second) fresh->Tick(0.02f);
    car->transform->SetPosition(c.from * 0.5f);  // one frame: in
    fresh->Tick(0.02f);
    fresh->RunFrames(200, 0.02f);  // stays inside while the lights change
    EXPECT_EQ(Pushed().size(), c.penalty ? 1u : 0u)
        << "from " << c.from.x << "," << c.from.z << " at " << c.second << " s; gates " << controller->GATE[0]
        << controller->GATE[1];
  }
}

}  // namespace
}  // namespace pv::test
