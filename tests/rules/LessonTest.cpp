// A whole career lesson driven headless through the rules: the car accelerates under a 50 limit,
// stops at the stop sign, waits for its light, crosses the signalled intersection straight on as
// instructed and parks in the finish. The score, the stars and the stored keys must be what the
// rules predict: +100 for the stop, +30 for the instruction, nothing else.
#include <cmath>

#include "../core/controller/DriveFixture.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "localization/Localizator.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/RulesComponents.h"
#include "rules/Score.h"
#include "rules/UIEventMessage.h"
#include "traffic/SemaphoreController.h"
#include "traffic/TrafficComponents.h"

namespace pv {
namespace {

class LessonTest : public DriveFixture {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    RegisterRenderComponents();  // the lamp bulbs
    RegisterRulesComponents();
    RegisterTrafficComponents();
    PlayerSelection::Instance().vehicle = VehicleData::VehicleIndex::MINI;  // the car with the detectors
  }

  // A simple driver: holds the target speed (km/h) with throttle and brake.
  void Hold(float targetKmh) {
    const float v = Car()->speed;
    input.value.throttle = targetKmh > v ? std::min(1.0f, (targetKmh - v) * 0.15f) : 0;
    input.value.brake = targetKmh < v - 1 ? std::min(1.0f, (v - targetKmh) * 0.2f) : (targetKmh == 0 ? 1 : 0);
    input.value.steering = 0;
  }
  float Z() const { return Car()->transform->Position().z; }
  // One frame; notes each new banner message in the order shown.
  void Step() {
    engine.Tick(0.02f);
    UIEventMessage* banner = UIEventMessage::Instance;
    if (banner && banner->state != UIEventMessage::State::STOPPED &&
        (shown.empty() || shown.back() != banner->message))
      shown.push_back(banner->message);
  }
  static std::string Text(LANG::Key key) { return Localizator::Instance().GetString(key); }
  std::vector<std::string> shown;
  // Target speed that brakes smoothly to a halt at `stopZ`.
  static float Approach(float z, float stopZ, float cruise) {
    const float d = std::max(0.0f, stopZ - z);
    return std::min(cruise, std::sqrt(2 * 2.5f * d) * 3.6f);
  }
};

TEST_F(LessonTest, StopSignLightInstructionAndFinishScoreAsTheRulesSay) {
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER, 0, 1));
  GameController* gc = GameController::Instance;
  ASSERT_EQ(gc->totalDirections, 1);
  ASSERT_TRUE(PressStart());
  GameUI::Instance->OnSeatBeltClicked();
  auto* lights = GameObject::Find("Crossing")->GetComponent<SemaphoreController>();
  ASSERT_NE(lights, nullptr);

  // Up to the stop line (the car's centre at z 41, inside the stop volume) at 30 km/h.
  for (int i = 0; i < 3000 && !(Z() > 38 && Car()->speed < 0.5f); ++i) {
    Hold(Approach(Z(), 41, 30));
    Step();
  }
  ASSERT_LT(Car()->speed, 1.0f);
  EXPECT_EQ(GameUI::Instance->speedLimit->text, "50");
  // Wait for a fresh green on the car's approach (gate 0), then cross and park in the finish.
  for (int i = 0; i < 2000 && !(lights->GATE[0] && lights->Step() <= 1); ++i) {
    Hold(0);
    Step();
  }
  ASSERT_TRUE(lights->GATE[0]);
  for (int i = 0; i < 4000 && !gc->levelCompleted && !gc->levelFailed; ++i) {
    Hold(Approach(Z(), 100, 30));
    Step();
  }
  ASSERT_TRUE(gc->levelCompleted);
  EXPECT_FALSE(gc->levelFailed);
  EXPECT_EQ(gc->directionPassedCount, 1);
  const std::vector<std::string> expected = {"+100 得分 " + Text(LANG::Key::STOP_ON_SIGN) + "!",
                                             Score::Message(30, Text(LANG::Key::FOLLOWING_INSTRUCTIONS))};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(Score::Instance->xp, 130);
  EXPECT_EQ(Score::Instance->violationCount, 0);
  EXPECT_EQ(PlayerData::Instance().xp, 130);
  EXPECT_EQ(PlayerData::Instance().money, 30);
  EXPECT_EQ(LevelData::GetLevelStars(0, 1), 3);
  EXPECT_TRUE(LevelData::GetLevelPassed(0, 1));
}

// Rolling through the stop sign and into a red light: both penalties and the instruction reward
// are shown newest first once the banner is free, and the negative score fails the lesson.
TEST_F(LessonTest, CarelessDriveFailsWithTooManyMistakes) {
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER, 0, 1));
  GameController* gc = GameController::Instance;
  ASSERT_TRUE(PressStart());
  GameUI::Instance->OnSeatBeltClicked();
  auto* lights = GameObject::Find("Crossing")->GetComponent<SemaphoreController>();
  // Wait before the stop sign until the approach has just turned red (at least 5 s of red left).
  for (int i = 0; i < 3000 && !(Z() > 28 && Car()->speed < 0.5f); ++i) {
    Hold(Approach(Z(), 30, 30));
    Step();
  }
  for (int i = 0; i < 2000 && !(!lights->GATE[0] && lights->Step() <= 1); ++i) {
    Hold(0);
    Step();
  }
  // Through the stop sign and the crossing at 30 km/h, then wait before the finish until every
  // event has been shown.
  for (int i = 0; i < 3000 && Z() < 70; ++i) {
    Hold(30);
    Step();
  }
  for (int i = 0; i < 2500; ++i) {
    Hold(Approach(Z(), 85, 30));
    Step();
  }
  ASSERT_FALSE(gc->levelFailed);
  for (int i = 0; i < 3000 && !gc->levelCompleted; ++i) {
    Hold(Approach(Z(), 100, 20));
    Step();
  }
  const std::vector<std::string> expected = {Score::Message(-70, Text(LANG::Key::NOT_STOPPING_ON_SIGN)),
                                             Score::Message(30, Text(LANG::Key::FOLLOWING_INSTRUCTIONS)),
                                             Score::Message(-80, Text(LANG::Key::NOT_STOPPING_ON_RED))};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(Score::Instance->xp, -120);
  EXPECT_EQ(Score::Instance->violationCount, 2);
  EXPECT_TRUE(gc->levelFailed);
  EXPECT_TRUE(gc->levelCompleted);
  EXPECT_EQ(GameUI::Instance->lblLevelFailedDetails->text, Text(LANG::Key::TOO_MANY_MISTAKES));
  EXPECT_EQ(PlayerData::Instance().xp, -120);
  EXPECT_FALSE(LevelData::GetLevelPassed(0, 1));
  EXPECT_EQ(LevelData::GetLevelStars(0, 1), 0);
}

}  // namespace
}  // namespace pv
