/*
 * Checks how a car is judged at a stop volume. Entering through the +z half sets shouldStop;
 * stopping inside then earns 100 and disables the collider, while leaving without a stop costs 70.
 * Tests set the speed through fake->speed and move the car separately with DriveThrough, so the
 * two must be kept consistent by hand.
 */
#include "RulesFixture.h"
#include "rules/StopController.h"
#include "rules/StopDetect.h"

namespace pv::test {
namespace {

class StopDetectTest : public RulesFixture {
 protected:
  void SetUp() override {
    MakeScore();
    // Stop volume 4 x 4 at the origin; its +z half faces the traffic that must stop, which
    // arrives from +z driving towards -z.
    sign = MakeVolume("Stop", {0, 0, 0}, {4, 4, 4});
    sign->gameObject->AddComponent<StopController>();
    MakeCar({0, 0, 10});
    detect = car->AddComponent<StopDetect>();
  }
  std::string Reward() const { return "+100 得分 " + RuleText(LANG::Key::STOP_ON_SIGN) + "!"; }
  std::string Penalty() const { return "-70 得分 " + RuleText(LANG::Key::NOT_STOPPING_ON_SIGN) + "!"; }

  BoxCollider* sign = nullptr;
  StopDetect* detect = nullptr;
};

TEST_F(StopDetectTest, TagAndFrontalSide) {
  engine.Tick(0.02f);
  EXPECT_EQ(sign->gameObject->tag, "stop");
  EXPECT_TRUE(StopDetect::IsFrontalEnter(*sign, {0, 0, 0}));
  EXPECT_TRUE(StopDetect::IsFrontalEnter(*sign, {0, 0, 2}));
  // The plane through the centre still counts as the front: z 0 passes and -0.01 does not.
  EXPECT_FALSE(StopDetect::IsFrontalEnter(*sign, {0, 0, -0.01f}));
}

TEST_F(StopDetectTest, StopInsideRewardsOnceAndTheSignStaysSilent) {
  fake->speed = 20;
  DriveThrough({{0, 0, 1}});
  EXPECT_TRUE(detect->shouldStop);
  // A speed of 0.5 counts as stopped, whereas the 3 used in the next test does not.
  fake->speed = 0.5f;
  Frames(3);
  ASSERT_EQ(Pushed().size(), 1u);
  EXPECT_EQ(Pushed()[0].xp, 100);
  EXPECT_EQ(Pushed()[0].message, Reward());
  EXPECT_FALSE(sign->IsEnabled());
  // Rolling on out and through it again, fast: nothing more from this sign.
  fake->speed = 20;
  // The last leg, from z 10 to z -10, is a frontal entry that would owe a stop again if the
  // collider were still enabled.
  DriveThrough({{0, 0, -10}, {0, 0, 10}, {0, 0, -10}});
  EXPECT_EQ(PushedPoints(), std::vector<int>{100});
}

TEST_F(StopDetectTest, RollingThroughAt3KmhCostsOnExit) {
  fake->speed = 3;
  DriveThrough({{0, 0, 0}});
  EXPECT_TRUE(Pushed().empty()) << "judged on exit, not inside";
  DriveThrough({{0, 0, -10}});
  ASSERT_EQ(Pushed().size(), 1u);
  EXPECT_EQ(Pushed()[0].xp, -70);
  EXPECT_EQ(Pushed()[0].message, Penalty());
  EXPECT_FALSE(detect->shouldStop);
}

TEST_F(StopDetectTest, EntryFromBehindOwesNothing) {
  car->transform->SetPosition({0, 0, -10});
  fake->speed = 3;
  DriveThrough({{0, 0, 0}});
  EXPECT_FALSE(detect->shouldStop);
  // Standing still inside earns nothing here, because entering from behind never set shouldStop.
  // The sign is not used up either and stays enabled.
  fake->speed = 0;
  Frames(5);
  fake->speed = 3;
  DriveThrough({{0, 0, 10}});
  EXPECT_TRUE(Pushed().empty());
  EXPECT_TRUE(sign->IsEnabled());
}

}  // namespace
}  // namespace pv::test
