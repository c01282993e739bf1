/*
 * Checks the turn signals from the click to the lamp: how clicks change the active blinker, how
 * lamps and button nodes flash together, and when steering back cancels the signal. The first
 * fixture gives the controller loose nodes in place of HUD buttons, so its state can be driven
 * directly. The HUD test builds real buttons and checks that the controller finds their nodes,
 * answers presses and lets go when the car is destroyed.
 */
#include "RulesFixture.h"
#include "core/hud/GameUI.h"
#include "platform/ui/Button.h"
#include "rules/BlinkerController.h"

namespace pv::test {
namespace {

using B = BlinkerController::Blinker;

class BlinkerControllerTest : public RulesFixture {
 protected:
  void SetUp() override {
    MakeCar({0, 0, 0});
    GameObject* chassis = GameObject::Create("Chassis", car->transform);
    // The controller is not handed the lamps; it has to find them by these names, here two levels
    // below the car.
    leftLamp = GameObject::Create("BlinkerLeftB", chassis->transform);
    rightLamp = GameObject::Create("BlinkerRightB", chassis->transform);
    blinkers = car->AddComponent<BlinkerController>();
    engine.Tick(0.02f);
    // The HUD buttons' children.
    for (Ref<GameObject>* node :
         {&blinkers->UILeftOn, &blinkers->UILeftOff, &blinkers->UIRightOn, &blinkers->UIRightOff})
      *node = GameObject::Create("node");
  }
  BlinkerController* blinkers = nullptr;
  GameObject* leftLamp = nullptr;
  GameObject* rightLamp = nullptr;
};

// A click on the active side switches it off, and a click on the other side replaces it. RIGHT,
// LEFT, LEFT therefore goes through RIGHT and LEFT to OFF.
TEST_F(BlinkerControllerTest, ButtonsToggleAndReplace) {
  struct Case {
    std::vector<B> clicks;
    B active;
  };
  const Case cases[] = {
      {{B::LEFT}, B::LEFT},
      {{B::LEFT, B::LEFT}, B::OFF},
      {{B::LEFT, B::RIGHT}, B::RIGHT},
      {{B::RIGHT, B::LEFT, B::LEFT}, B::OFF},
      {{B::RIGHT, B::RIGHT, B::RIGHT}, B::RIGHT},
  };
  for (const Case& c : cases) {
    // The cases share one controller, so each must start from OFF.
    blinkers->activeBlinker = B::OFF;
    for (B b : c.clicks) blinkers->OnBlinkerClicked(b);
    EXPECT_EQ(blinkers->activeBlinker, c.active) << c.clicks.size() << " clicks";
  }
}

TEST_F(BlinkerControllerTest, LampsFoundAndFlashWithTheButtons) {
  EXPECT_EQ(blinkers->leftBlinker, leftLamp);
  EXPECT_EQ(blinkers->rightBlinker, rightLamp);
  blinkers->OnBlinkerClicked(B::LEFT);
  std::string pattern;
  for (int frame = 0; frame < 50; ++frame) {  // 1 s
    engine.Tick(0.02f);
    EXPECT_EQ(leftLamp->ActiveSelf(), blinkers->LeftLampOn());
    EXPECT_EQ(blinkers->UILeftOn->ActiveSelf(), blinkers->LeftLampOn());
    // The Off node is the exact opposite of the On node, so one of the two is showing in each
    // frame.
    EXPECT_NE(blinkers->UILeftOff->ActiveSelf(), blinkers->LeftLampOn());
    EXPECT_FALSE(blinkers->RightLampOn());
    EXPECT_TRUE(blinkers->UIRightOff->ActiveSelf());
    // Lit for the first 0.3 s of each flash, dark for the next 0.3 s.
    if (frame == 4 || frame == 19 || frame == 34 || frame == 49)
      pattern += blinkers->LeftLampOn() ? '*' : '.';
  }
  // The samples fall after 0.1, 0.4, 0.7 and 1.0 s. Each lies about 0.1 s inside a lit or dark
  // half of the 0.6 s flash, so rounding in the timer cannot flip it.
  EXPECT_EQ(pattern, "*.*.");
  // The second click on the same side turns the signal off; the next tick darkens the lamp and
  // resets the timer, so a later signal starts with a full lit phase.
  blinkers->OnBlinkerClicked(B::LEFT);
  engine.Tick(0.02f);
  EXPECT_FALSE(leftLamp->ActiveSelf());
  EXPECT_EQ(blinkers->_timer, 0);
  EXPECT_TRUE(blinkers->UILeftOff->ActiveSelf());
}

// Positive steering is to the right. Steering against the signalled side cancels it at 0.02 but
// not yet at 0.01, and steering towards that side keeps it even at full lock. With TILTING nothing
// cancels, even at full opposite steering.
TEST_F(BlinkerControllerTest, SelfCancelWhenSteeringBack) {
  struct Case {
    B active;
    float steering;
    PlayerSelection::Steering method;
    B after;
  };
  using S = PlayerSelection::Steering;
  const Case cases[] = {
      {B::LEFT, 0.01f, S::ARROWS, B::LEFT},          {B::LEFT, 0.02f, S::ARROWS, B::OFF},
      {B::LEFT, -1.0f, S::ARROWS, B::LEFT},          {B::RIGHT, -0.01f, S::JOYSTICK, B::RIGHT},
      {B::RIGHT, -0.02f, S::STEERING_WHEEL, B::OFF}, {B::RIGHT, 1.0f, S::ARROWS, B::RIGHT},
      {B::LEFT, 1.0f, S::TILTING, B::LEFT},          {B::RIGHT, -1.0f, S::TILTING, B::RIGHT},
  };
  for (const Case& c : cases) {
    PlayerData::Instance().steering = c.method;
    blinkers->activeBlinker = c.active;
    fake->steering = c.steering;
    Frames(10);
    EXPECT_EQ(blinkers->activeBlinker, c.after) << "steering " << c.steering << " method " << int(c.method);
  }
}

TEST_F(BlinkerControllerTest, DisabledDoesNothingPerFrame) {
  blinkers->disabled = true;
  blinkers->activeBlinker = B::LEFT;
  // Full right steering against a left signal is a cancelling input in the table above, so an
  // unchanged blinker shows that the frame work was skipped.
  fake->steering = 1;
  Frames(10);
  EXPECT_EQ(blinkers->activeBlinker, B::LEFT);
  EXPECT_EQ(blinkers->_timer, 0);
}

}  // namespace
}  // namespace pv::test

namespace pv::test {
namespace {

class BlinkerHudTest : public RulesFixture {};

TEST_F(BlinkerHudTest, AnswersTheHudButtonsAndShowsTheirNodes) {
  GameObject* hud = GameObject::Create("HUD");
  auto* ui = hud->AddComponent<GameUI>();
  Button* buttons[2];
  // Index 0 is the left button and 1 the right, each with the On and Off children the controller
  // looks up by name.
  for (int i = 0; i < 2; ++i) {
    GameObject* b = GameObject::Create(i ? "Right" : "Left", hud->transform);
    GameObject::Create("On", b->transform);
    GameObject::Create("Off", b->transform);
    buttons[i] = b->AddComponent<Button>();
  }
  ui->leftBlinker = buttons[0];
  ui->rightBlinker = buttons[1];
  // The car comes after the buttons are wired to the GameUI, so they are there when the controller
  // looks for them.
  MakeCar({0, 0, 0});
  auto* blinkers = car->AddComponent<BlinkerController>();
  Frames(1);
  ASSERT_EQ(blinkers->UILeftOn, buttons[0]->transform->Find("On")->gameObject);
  ASSERT_EQ(blinkers->UIRightOff, buttons[1]->transform->Find("Off")->gameObject);
  EXPECT_FALSE(blinkers->UILeftOn->ActiveSelf());
  buttons[0]->Press();
  Frames(1);
  EXPECT_EQ(blinkers->activeBlinker, BlinkerController::Blinker::LEFT);
  EXPECT_TRUE(blinkers->UILeftOn->ActiveSelf());
  EXPECT_FALSE(blinkers->UILeftOff->ActiveSelf());
  buttons[1]->Press();
  // Checked without a frame in between: a press changes the state at once, while the nodes above
  // were checked after one.
  EXPECT_EQ(blinkers->activeBlinker, BlinkerController::Blinker::RIGHT);
  GameObject::Destroy(car);
  Frames(1);
  // A listener left behind would let a later press call into a destroyed component.
  EXPECT_EQ(buttons[0]->onClick.ListenerCount(), 0u) << "a destroyed car leaves the buttons";
}

}  // namespace
}  // namespace pv::test
