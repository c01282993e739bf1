/*
 * Moves a traffic car by hand between three spots around a standing player car and checks when
 * passing it earns points. Seeing the vehicle ahead opens a window, a blinker signal inside that
 * window is remembered, and finding the vehicle alongside closes the window and pays 40 points if
 * the signal was given. The score component is disabled, so pushed events stay pending and can be
 * read back. Scan results appear after a tick, which is why each move is followed by at least one
 * frame.
 */
#include "RulesFixture.h"
#include "rules/BlinkerController.h"
#include "rules/OvertakeChecker.h"
#include "traffic/TrafficVehicleController.h"

namespace pv::test {
namespace {

// The car stands at the origin facing +z; a traffic box is put ahead, beside or far away.
class OvertakeCheckerTest : public RulesFixture {
 protected:
  void SetUp() override {
    MakeScore();
    MakeCar({0, 0, 0});
    blinkers = car->AddComponent<BlinkerController>();
    GameObject* radar = GameObject::Create("Radar", car->transform);
    // The car is 4 long, so its front face is at z 2.5 and the radar sits exactly on it. The
    // positions in Ahead() and Beside() are measured from this point.
    radar->transform->SetLocalPosition({0, 0, 2.5f});
    checker = radar->AddComponent<OvertakeChecker>();
    traffic = MakeTraffic();
  }
  TrafficVehicleController* MakeTraffic() {
    GameObject* t = GameObject::Create("TrafficCar");
    t->layer = Layers::NameToLayer("Traffic");
    t->tag = TrafficVehicleController::TAG;
    auto* body = t->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the vehicle stays where the test puts it.
    body->isKinematic = true;
    body->useGravity = false;
    GameObject* shell = GameObject::Create("Body", t->transform);  // the collider sits on a child
    shell->layer = t->layer;
    shell->AddComponent<BoxCollider>()->size = {2, 1.4f, 4};
    t->transform->SetPosition({100, 0, 100});
    return t->AddComponent<TrafficVehicleController>();
  }
  // The box reaches 2 to either side of its centre along z, so its rear face is 6 in front of the
  // radar.
  void Ahead(TrafficVehicleController* v) { v->transform->SetPosition({0, 0, 2.5f + 8}); }
  // With a half width of 1 the near side is 3 from the radar's axis, level with it and no longer
  // in front.
  void Beside(TrafficVehicleController* v) { v->transform->SetPosition({4, 0, 2.5f}); }
  void Away(TrafficVehicleController* v) {
    if (v) v->transform->SetPosition({100, 0, 100});
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just below a whole
  // number loses none: 4.5 s gives 225 frames.
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

  BlinkerController* blinkers = nullptr;
  OvertakeChecker* checker = nullptr;
  TrafficVehicleController* traffic = nullptr;
};

TEST_F(OvertakeCheckerTest, SignalledOvertakeRewardsOncePerVehicle) {
  Ahead(traffic);
  Frames(2);
  EXPECT_TRUE(checker->vehicleDetected);
  Seconds(2);
  // One click turns the signal on and a second one on the same side turns it off. The checker has
  // to see it on during a frame, hence the single tick before the next click.
  blinkers->OnBlinkerClicked(BlinkerController::Blinker::LEFT);
  Frames(1);
  EXPECT_TRUE(checker->blinkerOk);
  blinkers->OnBlinkerClicked(BlinkerController::Blinker::LEFT);  // off again: still counts
  Beside(traffic);
  Frames(2);
  EXPECT_FALSE(checker->vehicleDetected);
  EXPECT_FALSE(checker->blinkerOk);
  // Closing the window also clears the remembered signal and the timer, so the next vehicle starts
  // from nothing.
  EXPECT_EQ(checker->_timer, 0);
  EXPECT_TRUE(traffic->isOvertaken);
  ASSERT_EQ(Pushed().size(), 1u);
  EXPECT_EQ(Pushed()[0].xp, 40);
  EXPECT_EQ(Pushed()[0].message, "+40 得分 " + RuleText(LANG::Key::OVERTAKE_BLINKER) + "!");

  // The same vehicle again, signalled: nothing more.
  Away(traffic);
  // Longer than the 5 s window, so the reset belonging to the first detection has fired before the
  // second approach.
  Seconds(6);
  Ahead(traffic);
  Frames(2);
  blinkers->OnBlinkerClicked(BlinkerController::Blinker::LEFT);
  Frames(2);
  Beside(traffic);
  Frames(2);
  // isOvertaken is still set from the first pass, so the list keeps its single 40.
  EXPECT_EQ(PushedPoints(), std::vector<int>{40});
}

TEST_F(OvertakeCheckerTest, WindowOutcomes) {
  struct Case {
    const char* name;
    bool signalWhileOpen;
    // Counted from just after the window opens. It lasts 5 s, so 4.5 falls inside and 5.5 outside.
    float secondsBeforeBeside;
    bool signalAfterPassing;
    std::vector<int> points;
  };
  const Case cases[] = {
      {"unsignalled pass", false, 1, false, {}},
      {"signal after the pass", false, 1, true, {}},
      {"signalled, beside within the window", true, 4.5f, false, {40}},
      {"signalled, beside after the timeout", true, 5.5f, false, {}},
  };
  for (const Case& c : cases) {
    score->events = {};
    // The flag blocks a second reward for the same vehicle, so without clearing it the cases would
    // depend on their order.
    traffic->isOvertaken = false;
    // Set directly because a click toggles: a blinker left on by the previous case would be
    // switched off by the next click.
    blinkers->activeBlinker = BlinkerController::Blinker::OFF;
    Away(traffic);
    Seconds(6);  // any earlier window is closed and its reset has fired
    ASSERT_FALSE(checker->vehicleDetected) << c.name;
    Ahead(traffic);
    Frames(1);
    ASSERT_TRUE(checker->vehicleDetected) << c.name;
    Away(traffic);  // out of both rays until it comes alongside
    if (c.signalWhileOpen) blinkers->OnBlinkerClicked(BlinkerController::Blinker::LEFT);
    Seconds(c.secondsBeforeBeside);
    Beside(traffic);
    Frames(2);
    if (c.signalAfterPassing) {
      // The pass has already closed the window, so this signal has nothing left to count for.
      blinkers->OnBlinkerClicked(BlinkerController::Blinker::LEFT);
      Frames(5);
    }
    EXPECT_EQ(PushedPoints(), c.points) << c.name;
    EXPECT_FALSE(checker->vehicleDetected) << c.name;
  }
}

// The reset scheduled by a detection is not cancelled when its window closes early, and it closes
// whatever window is open when it fires. With an earlier detection, window 2 opens at about t = 2
// and is shut at t = 5, so the pass at about 5.5 earns nothing. Without one, the same pass comes
// 3.5 s into a 5 s window and earns 40.
TEST_F(OvertakeCheckerTest, EarlierResetClosesALaterWindow) {
  for (bool earlierDetection : {false, true}) {
    score->events = {};
    traffic->isOvertaken = false;
    blinkers->activeBlinker = BlinkerController::Blinker::OFF;
    Away(traffic);
    Seconds(6);
    if (earlierDetection) {
      Ahead(traffic);  // window 1 at t = 0, its reset due at t = 5
      Frames(1);
      Beside(traffic);  // closes it, unsignalled
      Frames(1);
      Away(traffic);
      Seconds(2);
    }
    Ahead(traffic);  // window 2, which would last 5 s on its own
    Frames(1);
    ASSERT_TRUE(checker->vehicleDetected);
    Away(traffic);
    blinkers->OnBlinkerClicked(BlinkerController::Blinker::LEFT);
    Seconds(3.5f);  // past t = 5 when there was an earlier detection
    Beside(traffic);
    Frames(2);
    EXPECT_EQ(PushedPoints(), earlierDetection ? std::vector<int>{} : std::vector<int>{40})
        << "earlier detection " << earlierDetection;
  }
}

// The vehicle keeps its tag and component; the layer is changed on both the root and the child
// that carries the collider, so the layer alone decides the outcome.
TEST_F(OvertakeCheckerTest, OnlyTheTrafficLayerCounts) {
  traffic->gameObject->layer = Layers::DEFAULT;
  traffic->transform->Find("Body")->gameObject->layer = Layers::DEFAULT;
  traffic->transform->Find("Body")->gameObject->GetComponent<BoxCollider>()->Refresh();
  Ahead(traffic);
  Frames(2);
  EXPECT_FALSE(checker->vehicleDetected);
}

}  // namespace
}  // namespace pv::test
