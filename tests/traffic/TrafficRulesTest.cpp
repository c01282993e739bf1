// The player's rules against real traffic cars: overtaking with and without the left blinker, and
// a crash into one.
#include "../rules/RulesFixture.h"
#include "VehicleFixture.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/BlinkerController.h"
#include "rules/OvertakeChecker.h"

namespace pv::test {
namespace {

class TrafficRulesTest : public RulesFixture {
 protected:
  TrafficRulesTest() { VehicleFixture::Prepare(engine); }
  // A traffic sedan driving along +z at 7 units a second from z = 20.
  GameObject* TrafficCar() {
    std::vector<Vector3> road;
    for (int i = 0; i < 12; ++i) road.push_back({0, 0, 20.0f + 40 * i});
    return VehicleFixture::Spawn("Traffic/sedan", TrafficFixture::MakePath(road, false, 1), 0, 7);
  }
};

// The player comes up behind it, changes to the left lane and passes: +40 once with the left
// blinker on during the pass, nothing without.
TEST_F(TrafficRulesTest, OvertakingARealTrafficCar) {
  for (bool signalled : {true, false}) {
    SCOPED_TRACE(signalled);
    auto fresh = FreshWorld();
    VehicleFixture::Prepare(*fresh);
    GameObject* traffic = TrafficCar();
    MakeCar({0, 0, 8});
    auto* blinkers = car->AddComponent<BlinkerController>();
    GameObject* radar = GameObject::Create("Radar", car->transform);
    radar->transform->SetLocalPosition({0, 0, 2});
    auto* checker = radar->AddComponent<OvertakeChecker>();
    auto drive = [&](float x, float speed, float seconds) {
      for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        Vector3 p = car->transform->Position();
        p.x = math::MoveTowards(p.x, x, 3.5f * 0.02f);  // a lane change over a second
        p.z += speed * 0.02f;
        car->transform->SetPosition(p);
        fresh->Tick(0.02f);
      }
    };
    drive(0, 7, 0.5f);  // behind it, in its lane: the window opens
    EXPECT_TRUE(checker->vehicleDetected);
    if (signalled) blinkers->OnBlinkerClicked(BlinkerController::Blinker::LEFT);
    drive(-3.5f, 14, 1.6f);  // out and alongside
    const auto* controller = traffic->GetComponent<TrafficVehicleController>();
    EXPECT_EQ(controller->isOvertaken, signalled);
    EXPECT_EQ(PushedPoints(), signalled ? std::vector<int>{40} : std::vector<int>{});
    drive(-3.5f, 14, 2);
    EXPECT_EQ(PushedPoints().size(), signalled ? 1u : 0u) << "once per car";
    EXPECT_TRUE(traffic->GetComponent<PathFollower>()->IsMoving()) << "the car passed is not held";
  }
}

// The player's car runs into the back of a traffic car: the drive fails with the crash text and
// the traffic car stands for good, though nothing is in its way.
TEST_F(TrafficRulesTest, AHitTrafficCarStopsForGood) {
  SetMode(PlayerSelection::GameMode::CAREER);
  auto* game = GameObject::Create("Game")->AddComponent<GameController>();
  game->SetEnabled(false);
  auto* ui = GameObject::Create("HUD")->AddComponent<GameUI>();
  ui->lblLevelFailedDetails = GameObject::Create("Details")->AddComponent<Text>();
  GameObject* traffic = TrafficCar();
  GameObject* player = GameObject::Create("Car");
  player->layer = Layers::NameToLayer("Player");
  player->transform->SetPosition({0, 0.75f, 10});
  auto* body = player->AddComponent<Rigidbody>();
  body->useGravity = false;
  player->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 4};
  player->AddComponent<KVR_CarController>()->SetEnabled(false);
  player->AddComponent<Player>();
  for (int i = 0; i < 150 && !game->levelFailed; ++i) {
    body->SetVelocity({0, 0, 15});
    engine.Tick(0.02f);
  }
  ASSERT_TRUE(game->levelFailed);
  EXPECT_EQ(ui->lblLevelFailedDetails->text, RuleText(LANG::Key::CRASHED) + "!");
  auto* controller = traffic->GetComponent<TrafficVehicleController>();
  EXPECT_TRUE(controller->IsCrashed());
  player->transform->SetPosition({50, 0, -50});  // out of the way
  const Vector3 at = traffic->transform->Position();
  engine.RunFrames(500, 0.02f);
  EXPECT_FALSE(traffic->GetComponent<PathFollower>()->IsMoving());
  EXPECT_EQ(traffic->transform->Position(), at);
}

}  // namespace
}  // namespace pv::test
