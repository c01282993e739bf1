#include <gtest/gtest.h>

#include <cmath>

#include "core/hud/UIMessage.h"
#include "core/hud/UIMessageController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace pv {
namespace {

// Seconds the banner holds (alpha still 1) and then fades, stepped at a frame time.
struct Lengths {
  double hold = 0, fade = 0;
};
Lengths Measure(float dt) {
  BannerFade::State state = BannerFade::State::READY;
  float alpha = 0, still = 1;
  Lengths out;
  double t = 0;
  while (state != BannerFade::State::STOPPED && t < 60) {
    BannerFade::Step(state, alpha, still, dt, 1);
    t += dt;
    if (alpha >= 1) out.hold = t;
  }
  out.fade = t - out.hold;
  return out;
}

TEST(BannerFadeTest, HoldAndFadeLastTheSameAtAnyFrameRate) {
  // ln(0.5 / 0.01) and ln(1 / 0.01) seconds at speed 1; a coarse frame rounds up by at most a
  // frame's worth of the discrete decay.
  for (float dt : {1 / 120.0f, 1 / 60.0f, 0.02f, 1 / 30.0f}) {
    Lengths l = Measure(dt);
    EXPECT_NEAR(l.hold, std::log(50.0), 0.1) << dt;
    EXPECT_NEAR(l.fade, std::log(100.0), 0.15) << dt;
  }
}

TEST(BannerFadeTest, AStepAsLongAsTheDecayEndsAtOnce) {
  BannerFade::State state = BannerFade::State::READY;
  float alpha = 0, still = 1;
  BannerFade::Step(state, alpha, still, 1.0f, 1);  // the hold collapses to 0
  EXPECT_EQ(state, BannerFade::State::STOPPED);
  EXPECT_EQ(alpha, 0);
}

TEST(UIMessageTest, NoticeHoldsFadesAndHidesItsObjectAndShowStartsOver) {
  Engine engine;
  GameObject* host = GameObject::Create("UIMessage");
  GameObject* banner = GameObject::Create("Banner");
  banner->SetActive(false);  // as placed in a menu scene: hidden until a notice comes
  auto* controller = banner->AddComponent<UIMessageController>();
  controller->canvasGroup = banner->AddComponent<CanvasGroup>();
  controller->text = GameObject::Create("Label", banner->transform)->AddComponent<Text>();
  host->SetActive(false);
  host->AddComponent<UIMessage>()->messageObject = banner;
  host->SetActive(true);  // wakes and finds the banner

  engine.Tick(0.02f);
  EXPECT_EQ(controller->state, BannerFade::State::STOPPED);

  UIMessage::Show("+200");
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_EQ(controller->text->text, "+200");
  engine.RunFrames(100, 0.02f);  // 2 s: holding
  EXPECT_EQ(controller->canvasGroup->Alpha(), 1);
  EXPECT_EQ(controller->state, BannerFade::State::RUNNING);

  UIMessage::Show("没有足够的金币");
  engine.RunFrames(150, 0.02f);  // 3 s after the second show: still holding, the hold restarted
  EXPECT_EQ(controller->canvasGroup->Alpha(), 1);
  engine.RunFrames(300, 0.02f);  // 9 s in all: gone
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_EQ(controller->state, BannerFade::State::STOPPED);
}

}  // namespace
}  // namespace pv
