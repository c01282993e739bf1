/*
 * Exercises the car's speed limit check: a penalty every three seconds while too fast, a tolerance
 * of ten, and volumes that replace the limit. The fixture builds a HUD with a sign and its label,
 * then a car carrying the detector. Tests set fake->speed by hand, then either run frames or call
 * CheckSpeedLimit directly, and read the result from Pushed() and from the label.
 */
#include "RulesFixture.h"
#include "core/hud/GameUI.h"
#include "platform/ui/Text.h"
#include "rules/SpeedLimit.h"
#include "rules/SpeedLimitDetect.h"

namespace pv::test {
namespace {

class SpeedLimitDetectTest : public RulesFixture {
 protected:
  // The HUD and its label are wired up before the detector is added; the first test reads "30"
  // from the label without running a frame itself.
  void SetUp() override {
    MakeScore();
    GameObject* hud = GameObject::Create("HUD");
    GameObject* sign = GameObject::Create("SpeedSign", hud->transform);
    label = GameObject::Create("Label", sign->transform)->AddComponent<Text>();
    ui = hud->AddComponent<GameUI>();
    ui->speedLimit = label;
    MakeCar({0, 0, -20});
    detect = car->AddComponent<SpeedLimitDetect>();
  }
  GameObject* Sign() const { return label->transform->Parent()->gameObject; }
  SpeedLimit* MakeLimit(const Vector3& at, int limit) {
    auto* v = MakeVolume("Limit", at, {10, 4, 2})->gameObject->AddComponent<SpeedLimit>();
    v->speedLimit = limit;
    return v;
  }

  GameUI* ui = nullptr;
  Text* label = nullptr;
  SpeedLimitDetect* detect = nullptr;
};

TEST_F(SpeedLimitDetectTest, StartsAt30OnTheSign) {
  EXPECT_EQ(detect->speedLimit, 30);
  EXPECT_EQ(label->text, "30");
  EXPECT_TRUE(Sign()->ActiveSelf());
}

TEST_F(SpeedLimitDetectTest, ChecksEveryThreeSecondsFromStart) {
  fake->speed = 60;
  Frames(1);  // Start
  // Penalties at 3, 6 and 9 s; none in between, none before.
  std::vector<size_t> countAt;
  // The samples sit 0.1 s on either side of each check. The inner loop overshoots a sample by
  // about one 0.02 s step at most, so 2.9 still falls before the check at 3 s.
  for (float t : {2.9f, 3.1f, 5.9f, 6.1f, 8.9f, 9.1f, 10.0f}) {
    while (Time::GameTime() < t) engine.Tick(0.02f);
    countAt.push_back(Pushed().size());
  }
  EXPECT_EQ(countAt, (std::vector<size_t>{0, 1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(Pushed()[0].xp, -50);
  EXPECT_EQ(Pushed()[0].message, "-50 得分 " + RuleText(LANG::Key::SPEED_LIMIT) + "!");
}

TEST_F(SpeedLimitDetectTest, ToleranceIsTenAboveTheLimit) {
  struct Case {
    float speed;
    bool caught;
  };
  // Against the starting limit of 30, 40 is exactly ten over and passes, while 40.1 is caught.
  for (const Case& c : {Case{40, false}, Case{40.1f, true}, Case{0, false}}) {
    score->events = {};
    fake->speed = c.speed;
    detect->CheckSpeedLimit();
    EXPECT_EQ(Pushed().size(), c.caught ? 1u : 0u) << c.speed;
  }
}

TEST_F(SpeedLimitDetectTest, SpeedingBetweenTwoChecksGoesUnnoticed) {
  Frames(1);
  while (Time::GameTime() < 3.5) engine.Tick(0.02f);
  fake->speed = 100;
  while (Time::GameTime() < 5.5) engine.Tick(0.02f);
  // The checks fall at 3 s and 6 s. The burst of 100 lasts from 3.5 s to 5.5 s, so the second
  // check already sees 20.
  fake->speed = 20;
  while (Time::GameTime() < 7) engine.Tick(0.02f);
  EXPECT_TRUE(Pushed().empty());
}

TEST_F(SpeedLimitDetectTest, VolumesSetTheLimitForGood) {
  MakeLimit({0, 0, 0}, 50);
  MakeLimit({0, 0, 20}, 250);
  DriveThrough({{0, 0, 5}});
  EXPECT_EQ(detect->speedLimit, 50);
  EXPECT_EQ(label->text, "50");
  DriveThrough({{0, 0, 30}});
  EXPECT_EQ(detect->speedLimit, 250);
  EXPECT_FALSE(Sign()->ActiveSelf()) << "limits above 200 hide the sign";
  // Drops whatever the drive pushed, so the counts below come from the two direct checks alone:
  // 260 is 250 plus ten and passes, 260.5 does not.
  score->events = {};
  fake->speed = 260;
  detect->CheckSpeedLimit();
  EXPECT_TRUE(Pushed().empty());
  fake->speed = 260.5f;
  detect->CheckSpeedLimit();
  EXPECT_EQ(Pushed().size(), 1u);
  // Driving back through the 50 volume applies it in that direction too.
  DriveThrough({{0, 0, -5}});
  // On the way from z 30 to z -5 the car meets the 250 volume first and the 50 volume last, and
  // the last one entered decides.
  EXPECT_EQ(detect->speedLimit, 50);
  EXPECT_TRUE(Sign()->ActiveSelf());
  EXPECT_EQ(label->text, "50");
}

TEST_F(SpeedLimitDetectTest, PausedGameHoldsTheTimer) {
  fake->speed = 90;
  Frames(1);
  Time::SetTimeScale(0);
  // These frames add up to ten seconds, enough for three penalties at normal time scale.
  engine.RunFrames(500, 0.02f);
  EXPECT_TRUE(Pushed().empty());
  Time::SetTimeScale(1);
}

TEST_F(SpeedLimitDetectTest, VolumeIsTagged) {
  SpeedLimit* v = MakeLimit({0, 0, 50}, 70);
  EXPECT_EQ(v->gameObject->tag, "speed_limit");
}

}  // namespace
}  // namespace pv::test
