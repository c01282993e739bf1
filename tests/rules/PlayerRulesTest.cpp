/*
 * Checks what the Player component does with an unfastened belt, with collisions and with the
 * detectors below it. Build() assembles a car, a game controller and a HUD for one game mode; the
 * tests then set a speed or push the car into something and read the pending score events,
 * levelFailed and the stored xp. Tables of cases use FreshWorld(), which makes a new engine and
 * score current, so Build() has to come after it.
 */
#include "RulesFixture.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/BlinkerController.h"
#include "rules/SpeedLimitDetect.h"

namespace pv::test {
namespace {

using Mode = PlayerSelection::GameMode;

// The player's car as a dynamic box with a car controller that is switched off, so the test
// sets its speed.
class PlayerRulesTest : public RulesFixture {
 protected:
  void SetUp() override { MakeScore(); }

  void Build(Mode mode) {
    // The mode is chosen before any component exists, so each of them finds it already set.
    SetMode(mode);
    game = GameObject::Create("Game")->AddComponent<GameController>();
    // Switched off so that its own updates stay out of the test. The fail flag can still be set on
    // it by a crash.
    game->SetEnabled(false);
    ui = GameObject::Create("HUD")->AddComponent<GameUI>();
    player = GameObject::Create("Car");
    auto* body = player->AddComponent<Rigidbody>();
    body->useGravity = false;
    player->AddComponent<BoxCollider>()->size = {2, 1.4f, 4};
    controller = player->AddComponent<KVR_CarController>();
    controller->SetEnabled(false);
    // Added last, when the body, the collider and the car controller are already on the object.
    playerComponent = player->AddComponent<Player>();
  }
  GameObject* Solid(const std::string& tag, const Vector3& at) {
    GameObject* o = GameObject::Create(tag);
    o->tag = tag;
    o->transform->SetPosition(at);
    o->AddComponent<BoxCollider>()->size = {4, 4, 1};
    return o;
  }
  void DriveInto(const Vector3& velocity, int frames) {
    for (int i = 0; i < frames && !game->levelFailed; ++i) {
      // Set anew before each tick because contact with a solid box would otherwise slow the car.
      player->GetComponent<Rigidbody>()->SetVelocity(velocity);
      // Ticks the current engine and not the fixture's member, since inside a FreshWorld() case
      // those are two different engines.
      Engine::Current()->Tick(0.02f);
    }
  }

  GameController* game = nullptr;
  GameUI* ui = nullptr;
  GameObject* player = nullptr;
  KVR_CarController* controller = nullptr;
  Player* playerComponent = nullptr;
};

TEST_F(PlayerRulesTest, SeatBeltChecks) {
  struct Case {
    float speed;
    bool belted;
    int penalties;  // within 6 s: checks at 1, 3 and 5 s
  };
  // The limit lies above 10: at 10 nothing is charged, at 11 each of the three checks costs 10
  // points unless the belt is on.
  const Case cases[] = {{0, false, 0}, {10, false, 0}, {11, false, 3}, {11, true, 0}};
  for (const Case& c : cases) {
    auto fresh = FreshWorld();  // each case from its own start
    Build(Mode::CAREER);
    controller->speed = c.speed;
    ui->seatbeltOK = c.belted;
    // Frames() would run the fixture's own engine, in which this case's objects do not live. 300
    // frames of 0.02 s make 6 s.
    fresh->RunFrames(300, 0.02f);
    EXPECT_EQ(Pushed().size(), static_cast<size_t>(c.penalties)) << c.speed << " belted " << c.belted;
    if (c.penalties) {
      EXPECT_EQ(Pushed()[0].xp, -10);
      EXPECT_EQ(Pushed()[0].message, "-10 得分 " + RuleText(LANG::Key::SEATBELT) + "!");
    }
  }
}

TEST_F(PlayerRulesTest, FasteningStopsThePenaltiesForGood) {
  Build(Mode::CAREER);
  controller->speed = 50;
  Frames(60);  // the check at 1 s
  EXPECT_EQ(Pushed().size(), 1u);
  ui->OnSeatBeltClicked();
  // Another 10 s, long enough for several more checks at 2 s spacing.
  Frames(500);
  EXPECT_EQ(Pushed().size(), 1u);
}

TEST_F(PlayerRulesTest, NoSeatBeltCheckInFreeRide) {
  Build(Mode::FREE_RIDE);
  controller->speed = 80;
  Frames(300);
  EXPECT_TRUE(Pushed().empty());
}

// A crash needs both a listed tag and a mode other than free ride. The untagged box is just as
// solid, so it shows that contact alone does not fail the level.
TEST_F(PlayerRulesTest, CrashFailsOutsideFreeRide) {
  struct Case {
    const char* tag;
    Mode mode;
    bool fails;
  };
  const Case cases[] = {
      {"obstacle", Mode::CAREER, true},      {"traffic_vehicle", Mode::CAREER, true},
      {"obstacle", Mode::MULTIPLAYER, true}, {"traffic_vehicle", Mode::MULTIPLAYER, true},
      {"obstacle", Mode::FREE_RIDE, false},  {"traffic_vehicle", Mode::FREE_RIDE, false},
      {"Untagged", Mode::CAREER, false},
  };
  for (const Case& c : cases) {
    auto fresh = FreshWorld();
    Build(c.mode);
    // PlayerData is shared and reset per test, not per case, so each case sets its own start
    // value. Failing takes 100, giving 400.
    PlayerData::Instance().xp = 500;
    Solid(c.tag, {0, 0, 5});
    // The car's front starts at z 2 and the box's near face is at 4.5. At 0.2 per frame the gap of
    // 2.5 closes in about 13 frames, well within 50.
    DriveInto({0, 0, 10}, 50);
    EXPECT_EQ(game->levelFailed, c.fails) << c.tag << " mode " << int(c.mode);
    if (c.fails) {
      EXPECT_EQ(PlayerData::Instance().xp, 400) << c.tag;
    }
  }
}

TEST_F(PlayerRulesTest, PedestrianHitFailsInEveryMode) {
  for (Mode mode : {Mode::CAREER, Mode::MULTIPLAYER, Mode::FREE_RIDE}) {
    auto fresh = FreshWorld();
    Build(mode);
    PlayerData::Instance().xp = 500;
    GameObject* walker = GameObject::Create("Walker");
    walker->tag = "pedestrian";
    walker->transform->SetPosition({0, 0, 5});
    auto* trigger = walker->AddComponent<BoxCollider>();
    // A trigger does not block the car, so this hit is reported as an overlap and not as a
    // collision.
    trigger->isTrigger = true;
    DriveInto({0, 0, 10}, 50);
    EXPECT_TRUE(game->levelFailed) << int(mode);
    EXPECT_FALSE(walker->ActiveSelf()) << "the pedestrian is hidden";
    EXPECT_EQ(PlayerData::Instance().xp, 400);
  }
}

TEST_F(PlayerRulesTest, FindsItsDetectorsAmongTheChildren) {
  SetMode(Mode::CAREER);
  GameObject* car = GameObject::Create("Car2");
  GameObject* rules = GameObject::Create("Rules", car->transform);
  auto* blinkers = rules->AddComponent<BlinkerController>();
  auto* speed = rules->AddComponent<SpeedLimitDetect>();
  // The children must exist by now: the lookup happens while the component is being added, as no
  // tick runs before the checks below.
  auto* p = car->AddComponent<Player>();
  EXPECT_EQ(p->blinkers, blinkers);
  EXPECT_EQ(p->speedLimitDetect, speed);
  EXPECT_EQ(Player::Instance, p);
  EXPECT_EQ(car->tag, "Player");
}

}  // namespace
}  // namespace pv::test
