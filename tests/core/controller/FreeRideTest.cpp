// Free ride in the game scene: the character's way into the car and out, the tank, the stations,
// the gas can and the coins, on the test lesson standing in for the city's free-ride scene.
#include <filesystem>

#include "DriveFixture.h"
#include "cameras/KVR_CameraV2.h"
#include "cameras/SmoothCamera.h"
#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "freeride/CoinController.h"
#include "freeride/EnterExitPlayer.h"
#include "freeride/EnterExitVehicle.h"
#include "freeride/FreeRideComponents.h"
#include "freeride/FuelController.h"
#include "freeride/FuelStationController.h"
#include "freeride/GasCanController.h"
#include "freeride/PlayerMove.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITree.h"
#include "platform/ui/VirtualJoystick.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"

namespace pv {
namespace {

using Mode = PlayerSelection::GameMode;

// Adds the free-ride components and scene to the drive fixture. Ride has to come first in a test:
// it sets entry and who, which the tests and Stand use.
class FreeRideTest : public DriveFixture {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    RegisterFreeRideComponents();
    // "free" is the free-ride scene name of map 0, the map that Ride starts.
    engine.Scenes().RegisterScene("free", [](Scene& s) {
      return SceneLoader::LoadSceneFile(std::filesystem::path(PAVOLETTE_TEST_ASSETS) / "scenes/L0.json", s)
          .ok();
    });
  }
  // Into free ride on foot, with the car's way in and out wired as the car templates carry it.
  void Ride() {
    ASSERT_TRUE(Begin(Mode::FREE_RIDE, 0, 0));
    GameController* gc = GameController::Instance;
    ASSERT_TRUE(gc->character);
    // Added by hand before the drive starts, since the test car does not bring it along.
    entry = Player::Instance->gameObject->AddComponent<EnterExitVehicle>();
    // Getting in and out switches between these two: the car's camera and the one that follows the
    // character.
    entry->SetCameras(gc->kvrCamera, gc->tpsCamera);
    ASSERT_TRUE(PressStart());
    Frames(2);
    who = gc->character->GetComponent<EnterExitPlayer>();
    ASSERT_NE(who, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02f);
  }
  // Rounds to the nearest frame: if 2.5 / 0.02 came out just under 125, plain truncation would
  // lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  // The character `distance` units off the car's left flank, facing it or facing away.
  void Stand(float distance, bool facingCar) {
    Transform* car = Car()->transform;
    // 0.85 is the way from the car's middle to its flank, so a distance of 0.5 puts the character
    // 1.35 from the middle.
    Vector3 at = car->Position() - car->Right() * (0.85f + distance);
    // On the ground, whatever height the car's origin has.
    at.y = 0;
    who->transform->SetPosition(at);
    // The character stands to the left, so looking along the car's right means looking at the car.
    who->transform->SetRotation(math::LookRotation(facingCar ? car->Right() : -car->Right()));
  }
  GameObject* StationAround(Vector3 at) {
    GameObject* area = GameObject::Create("RefuelArea");
    area->transform->SetPosition(at);
    // Centred on the given point, the area reaches 1.5 up and down. Tests that put the character
    // 1.5 below the centre stand it on the area's floor.
    area->AddComponent<BoxCollider>()->size = Vector3(12, 3, 10);
    // A trigger notices what is inside without blocking it.
    area->GetComponent<BoxCollider>()->isTrigger = true;
    area->AddComponent<FuelStationController>();
    return area;
  }
  EnterExitVehicle* entry = nullptr;
  EnterExitPlayer* who = nullptr;
};

// Each case stands the character somewhere, checks whether the enter button shows, then asks to
// get in. The probe reaches 1.9 units but not 2.5, and the character has to face the car.
TEST_F(FreeRideTest, TheWayInNeedsTheCarCloseAheadAndAFreeSeat) {
  struct Case {
    const char* what;
    float distance;  // from the car's flank, units
    bool facing;
    bool alreadyIn;
    bool buttonShown;
    bool entered;
  };
  const Case cases[] = {
      {"close, facing the car", 0.5f, true, false, true, true},
      {"at the probe's reach", 1.9f, true, false, true, true},
      {"too far", 2.5f, true, false, false, false},
      {"close, facing away", 0.5f, false, false, false, false},
      {"already in the car", 0.5f, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is loaded anew for each case, which also renews entry and who; pointers from the
    // case before must not be kept.
    Ride();
    // A rolling car would change the distance that Stand sets up.
    Car()->Body()->SetVelocity(Vector3(0));
    if (c.alreadyIn) {
      entry->GetIn(who);
      Frames(1);
    } else {
      Stand(c.distance, c.facing);
    }
    // Gives the probe time to see the new position before the button is checked.
    Frames(2);
    GameUI* ui = GameUI::Instance;
    EXPECT_EQ(ui->btnEnterVehicle->gameObject->ActiveInHierarchy(), c.buttonShown);
    // Called directly and not through the button, which is hidden in some cases.
    who->OnEnterVehicleClicked();
    Frames(2);
    // For the character already seated the request changes nothing: it stays in, with the engine
    // running.
    EXPECT_EQ(entry->character.Get() == who, c.entered);
    EXPECT_EQ(Car()->engineRunning, c.entered);
    EXPECT_EQ(who->gameObject->ActiveSelf(), !c.entered);
    if (c.entered) {
      EXPECT_EQ(who->transform->Parent(), Car()->transform) << "rides inside the car";
      EXPECT_FALSE(GameController::Instance->tpsCamera->gameObject->ActiveSelf());
      EXPECT_TRUE(ui->btnExitVehicle->gameObject->ActiveInHierarchy());
    } else {
      EXPECT_TRUE(who->enterClicked) << "the request waits until the car is in reach";
    }
  }
}

TEST_F(FreeRideTest, OnFootTheDrawnStickWalksAndPauseIsAtHandByButtonAndKey) {
  Ride();
  GameUI* ui = GameUI::Instance;
  Transform* node = ui->canvasTPS->transform->Find(PlayerMove::JOYSTICK);
  ASSERT_NE(node, nullptr);
  auto* stick = node->gameObject->GetComponent<VirtualJoystick>();
  ASSERT_NE(stick, nullptr);
  UITree::SetScreenSize({1280, 720});
  // The visitor does nothing; the walk is made for the sake of the screenRect read below.
  UITree::Walk([](const UIElement&) {});
  // A finger on the stick's lower edge walks the character back, away from the car it faces.
  const Vector4 r = node->gameObject->GetComponent<RectTransform>()->screenRect;
  const float before = math::Distance(who->transform->Position(), Car()->transform->Position());
  // The middle of the lower edge: a stick at x 100 with a width of 200 is touched at x 200.
  stick->OnPointerDown(Vector2(r.x + r.z / 2, r.y));
  Seconds(1);
  stick->OnPointerUp();
  EXPECT_GT(math::Distance(who->transform->Position(), Car()->transform->Position()), before + 1.5f);

  // On foot the driving controls are hidden, with their pause button; the on-foot one and the key
  // pause and resume.
  EXPECT_FALSE(ui->canvasKVR->ActiveInHierarchy());
  // Down for one frame and up for the next, so that a second call counts as a new press.
  auto key = [&] {
    Input::SimulateKey(Input::Key::P, true);
    Frames(1);
    Input::SimulateKey(Input::Key::P, false);
    Frames(1);
  };
  key();
  EXPECT_TRUE(ui->panelPaused->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 0);
  // The key has to work while the time scale is 0, or the game could not be resumed by it.
  key();
  EXPECT_FALSE(ui->panelPaused->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 1);
  Button* pause = UIButton("CanvasTPS/Pause");
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->Press());
  EXPECT_TRUE(ui->panelPaused->ActiveSelf());
}

TEST_F(FreeRideTest, GettingOutStandsUprightBesideTheCarStopsItAndHandsTheCamerasBack) {
  Ride();
  GameController* gc = GameController::Instance;
  entry->GetIn(who);
  Frames(3);
  ASSERT_TRUE(Car()->engineRunning);
  // The car on its side: the character still stands upright at the spot.
  Car()->transform->SetRotation(math::Euler(0, 30, 80));
  ASSERT_TRUE(GameUI::Instance->btnExitVehicle->Press());
  Frames(1);
  // Looked up after the frame, as the tilted car may have moved during it.
  Vector3 spot = Car()->transform->Find("GetOutPosition")->Position();
  EXPECT_NEAR(math::Magnitude(who->transform->Position() - spot), 0, 0.05f);
  // Only the tilt is checked; the heading around the upright axis is left free.
  EXPECT_NEAR(who->transform->EulerAngles().x, 0, 0.01f);
  EXPECT_NEAR(who->transform->EulerAngles().z, 0, 0.01f);
  EXPECT_TRUE(who->gameObject->ActiveSelf());
  EXPECT_EQ(who->transform->Parent(), nullptr);
  EXPECT_FALSE(Car()->engineRunning);
  EXPECT_FALSE(Car()->canControl);
  EXPECT_EQ(gc->tpsCamera->target, who->gameObject);
  EXPECT_TRUE(gc->tpsCamera->gameObject->ActiveSelf());
  // The controller holds this camera by a more general type, hence the cast.
  EXPECT_FALSE(dynamic_cast<KVR_CameraV2*>(gc->kvrCamera.Get())->isRendering);
  EXPECT_TRUE(GameUI::Instance->canvasTPS->ActiveSelf());
  EXPECT_FALSE(GameUI::Instance->canvasKVR->ActiveSelf());
  // An empty seat is what allows the next way in.
  EXPECT_EQ(entry->character.Get(), nullptr);
}

TEST_F(FreeRideTest, DrivingBurnsFuelAtItsRateStandingBurnsNoneAndADryTankStopsTheCar) {
  Ride();
  FuelController* tank = FuelController::Instance;
  ASSERT_NE(tank, nullptr);
  EXPECT_FLOAT_EQ(tank->_fuel, 100);
  Seconds(2);
  EXPECT_FLOAT_EQ(tank->_fuel, 100) << "a standing car burns nothing";

  entry->GetIn(who);
  // Throttle keeps the car moving, because a standing car burns nothing.
  input.value.throttle = 0.5f;
  PlaceCar(0, 40);
  Seconds(5);
  ASSERT_GT(Car()->speed, 5);
  // 0.2 a second for 5 s burns 1, so about 99 is left.
  EXPECT_NEAR(tank->_fuel, 100 - 0.2f * 5, 0.03f);

  // At 0.2 a second this lasts about 0.1 s, well within the half second that follows.
  tank->_fuel = 0.02f;
  Seconds(0.5f);
  // The fuel is not held at zero; the last step takes it slightly below.
  EXPECT_LT(tank->_fuel, 0);
  EXPECT_FALSE(Car()->engineRunning);
  EXPECT_FALSE(Car()->canControl);
  // Stopped again every frame until fuel comes back.
  Player::Instance->StartEngine();
  Frames(1);
  EXPECT_FALSE(Car()->engineRunning);
}

TEST_F(FreeRideTest, AStationRefillsAStandingCarWithoutStartingIt) {
  Ride();
  FuelController* tank = FuelController::Instance;
  tank->_fuel = 50;
  StationAround(Car()->transform->Position());
  Seconds(2);
  EXPECT_TRUE(tank->IsRefuelling);
  // 8 a second for 2 s brings 50 to 66.
  EXPECT_NEAR(tank->_fuel, 50 + 8 * 2, 0.3f);
  EXPECT_FALSE(Car()->engineRunning);
  // Eight seconds in all would give 114 without a limit, so the refill must have stopped.
  Seconds(6);
  EXPECT_GE(tank->_fuel, 100);
  // One frame adds 0.16, so the last step may end a little above 100 but not above 100.16.
  EXPECT_LT(tank->_fuel, 100.2f) << "a full tank takes no more";
}

TEST_F(FreeRideTest, ADryExitHandsOutAnEmptyCanThatFillsAtAStationAndFillsTheTank) {
  Ride();
  FuelController* tank = FuelController::Instance;
  GasCanController* can = GasCanController::Instance;
  ASSERT_NE(can, nullptr);
  EXPECT_FALSE(can->CanShown());

  // Out with fuel left: no can, and a station on foot fills nothing.
  entry->GetIn(who);
  Frames(1);
  entry->GetOut();
  Frames(1);
  EXPECT_FALSE(can->CanShown());
  // The area reaches 5 units along z, so at 30 away it leaves the car outside and only the
  // character can trigger it.
  GameObject* station = StationAround(who->transform->Position() + Vector3(0, 0, 30));
  who->transform->SetPosition(station->transform->Position() - Vector3(0, 1.5f, 0));
  Seconds(1);
  EXPECT_FALSE(can->IsRefuelling);
  EXPECT_FLOAT_EQ(tank->_fuel, 100);

  // Out of a dry car: an empty can, filled at the station in five seconds, the tank with it.
  who->transform->SetPosition(Car()->transform->Find("GetOutPosition")->Position());
  Frames(2);
  entry->GetIn(who);
  Frames(1);
  // Emptied while the character is seated, because the can is handed out at the moment of getting
  // out.
  tank->_fuel = 0;
  entry->GetOut();
  Frames(1);
  ASSERT_TRUE(can->CanShown());
  EXPECT_FLOAT_EQ(can->_fuel, 0);
  EXPECT_TRUE(GameUI::Instance->gascanFuel->ActiveSelf());
  who->transform->SetPosition(station->transform->Position() - Vector3(0, 1.5f, 0));
  Seconds(2.5f);
  EXPECT_TRUE(can->IsRefuelling);
  // Filling in five seconds means 20 a second, so half that time gives 50.
  EXPECT_NEAR(can->_fuel, 50, 1.0f);
  EXPECT_FLOAT_EQ(tank->_fuel, can->_fuel) << "the tank fills along with the can";
  // Makes 5.5 s in all, a little more than a full can needs.
  Seconds(3);
  EXPECT_FALSE(can->IsRefuelling);
  EXPECT_GE(can->_fuel, 100);
  // One frame adds 0.4, which leaves room for the last step to pass 100.
  EXPECT_LT(can->_fuel, 101);
  // The bar shows exactly full even when the can holds slightly more than 100.
  EXPECT_FLOAT_EQ(GameUI::Instance->gascanFuelBar->FillAmount(), 1);
}

TEST_F(FreeRideTest, ACoinPaysSeventyOnceAndStaysFoundAfterARestart) {
  Ride();
  auto coinAt = [](Vector3 at) {
    GameObject* c = GameObject::Create("Coin_C3");
    c->transform->SetPosition(at);
    auto* trigger = c->AddComponent<SphereCollider>();
    trigger->radius = 1.5f;
    trigger->isTrigger = true;
    c->AddComponent<CoinController>()->id = CoinController::Coin::C3;
    GameObject::Create("Model", c->transform);
    return c;
  };
  const int before = PlayerData::Instance().money;
  // The walking character is no car: the coin stays.
  Stand(6, true);
  // The coin's radius of 1.5 does not reach the car 6 units away, so only the character touches
  // it.
  GameObject* coin = coinAt(who->transform->Position() + Vector3(0, 1, 0));
  Seconds(0.5f);
  EXPECT_TRUE(coin->ActiveSelf());
  // The car drives through it: paid once, the coin gone.
  coin->transform->SetPosition(Car()->transform->Position() + Vector3(0, 1, 0));
  Seconds(0.5f);
  EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_EQ(PlayerData::Instance().money, before + CoinController::COLLECT_AWARD);
  // Brought back with the car still on it, to show that a coin already found does not pay again.
  coin->SetActive(true);
  Seconds(0.5f);
  EXPECT_EQ(PlayerData::Instance().money, before + CoinController::COLLECT_AWARD) << "paid once";
  // The number in the key counts from zero, so C3 is stored as c2.
  EXPECT_EQ(Prefs::GetInt("coin_collected_city:c2"), 1);
  EXPECT_EQ(CoinController::GetCoinsCollectedCount(0), 1);
  EXPECT_EQ(CoinController::GetCoinsCollectedCount(1), 0) << "each map keeps its own coins";
  EXPECT_EQ(GameUI::Instance->lblCoins->text, "1/5");

  // A fresh drive from the stored record: the found coin does not come back.
  PlayerData::Reset();
  GameController::Instance->OnRestartClicked();
  ASSERT_TRUE(Begin(Mode::FREE_RIDE, 0, 0));
  EXPECT_EQ(PlayerData::Instance().money, before + CoinController::COLLECT_AWARD);
  // Far from the car, so the coin can only vanish because it is recorded as found.
  GameObject* again = coinAt(Vector3(50, 1, 50));
  Frames(1);
  EXPECT_FALSE(again->ActiveSelf());
  EXPECT_EQ(GameUI::Instance->lblCoins->text, "1/5");
}

}  // namespace
}  // namespace pv
