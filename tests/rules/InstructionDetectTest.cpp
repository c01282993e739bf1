/*
 * Checks how a drive through an intersection is judged against its instruction. The detector notes
 * the entry gate and the first blinker seen inside, and on leaving works out the way taken from
 * the two gates. It then pushes score events for the way and the blinker, or fails the level on a
 * wrong turn. The tests drive a car along waypoints and read the queued events, mostly without
 * letting the score consume them.
 */
#include "RulesFixture.h"
#include "core/controller/GameController.h"
#include "rules/BlinkerController.h"
#include "rules/Instruction.h"
#include "rules/InstructionDetect.h"

namespace pv::test {
namespace {

using B = BlinkerController::Blinker;
using D = Intersection::Direction;

// A 10 x 10 intersection at the origin; the car arrives from -z, so it enters through gate 0.
class InstructionDetectTest : public RulesFixture {
 protected:
  void SetUp() override {
    MakeScore();
    game = GameObject::Create("Game")->AddComponent<GameController>();
    game->SetEnabled(false);  // only its outcome fields and LevelFailed are used here
    // The sides lie 5 from the origin, so the car at z = -12 starts well outside and its waypoints
    // at -3 and 0 are inside.
    volume = MakeVolume("Crossing", {0, 0, 0}, {10, 4, 10});
    instruction = volume->gameObject->AddComponent<Instruction>();
    MakeCar({0, 0, -12});
    blinkers = car->AddComponent<BlinkerController>();
    detect = car->AddComponent<InstructionDetect>();
  }
  // Drives in to the middle with `inside` on the blinker switch, then out through `way`.
  void Pass(D way, B before = B::OFF, B inside = B::OFF) {
    blinkers->activeBlinker = before;
    DriveThrough({{0, 0, -8}});
    blinkers->activeBlinker = B::OFF;
    DriveThrough({{0, 0, -3}});
    blinkers->activeBlinker = inside;
    DriveThrough({{0, 0, 0}});
    blinkers->activeBlinker = B::OFF;  // switched off before leaving: the first one seen counts
    // The car comes in heading +z, so left is -x and right is +x.
    const Vector3 out = way == D::LEFT    ? Vector3(-12, 0, 0)
                        : way == D::RIGHT ? Vector3(12, 0, 0)
                                          : Vector3(0, 0, 12);
    DriveThrough({out});
  }
  // Back at the start with no events pending and the volume (hidden once judged) active again.
  void Restart() {
    score->events = {};
    volume->gameObject->SetActive(true);
    car->transform->SetPosition({0, 0, -12});
    Frames(2);
  }
  std::string Msg(int points, LANG::Key key) const { return Score::Message(points, RuleText(key)); }

  GameController* game = nullptr;
  BoxCollider* volume = nullptr;
  Instruction* instruction = nullptr;
  BlinkerController* blinkers = nullptr;
  InstructionDetect* detect = nullptr;
};

TEST_F(InstructionDetectTest, JudgesTheWayAndTheBlinker) {
  struct Case {
    const char* name;
    D instructed;
    bool blinkersOnly;
    D way;
    B before, inside;
    std::vector<int> points;
  };
  // Points are in push order, the way first and the blinker second. Going straight on gives no
  // blinker event, whatever the switch shows. With blinkersOnly the way is neither rewarded nor
  // failed: FORWARD instructed but LEFT driven without a blinker gives just -40.
  const Case cases[] = {
      {"right with the right blinker", D::RIGHT, false, D::RIGHT, B::OFF, B::RIGHT, {30, 40}},
      {"right without blinker", D::RIGHT, false, D::RIGHT, B::OFF, B::OFF, {30, -40}},
      {"right with the left blinker", D::RIGHT, false, D::RIGHT, B::OFF, B::LEFT, {30, -40}},
      {"right, blinker only before entering", D::RIGHT, false, D::RIGHT, B::RIGHT, B::OFF, {30, -40}},
      {"left with the left blinker", D::LEFT, false, D::LEFT, B::OFF, B::LEFT, {30, 40}},
      {"straight on with the left blinker", D::FORWARD, false, D::FORWARD, B::OFF, B::LEFT, {30}},
      {"blinker only, left without blinker", D::FORWARD, true, D::LEFT, B::OFF, B::OFF, {-40}},
      {"blinker only, straight on", D::RIGHT, true, D::FORWARD, B::OFF, B::RIGHT, {}},
  };
  int passed = 0;
  for (const Case& c : cases) {
    Restart();
    instruction->direction = c.instructed;
    instruction->blinkersOnly = c.blinkersOnly;
    Pass(c.way, c.before, c.inside);
    EXPECT_EQ(PushedPoints(), c.points) << c.name;
    // The count goes up for each judged crossing, also when the blinker was wrong or no event was
    // pushed. It runs on across the cases because they share one game.
    EXPECT_EQ(game->directionPassedCount, ++passed) << c.name;
    EXPECT_FALSE(volume->gameObject->ActiveSelf()) << c.name << ": judged once per drive";
    EXPECT_FALSE(detect->enterDone) << c.name;
    // FORWARD stands for no blinker seen, so the next crossing starts fresh.
    EXPECT_EQ(detect->usedBlinker, D::FORWARD) << c.name;
    EXPECT_FALSE(game->levelFailed) << c.name;
  }
}

TEST_F(InstructionDetectTest, MessagesOfTheRewards) {
  instruction->direction = D::RIGHT;
  Pass(D::RIGHT, B::OFF, B::RIGHT);
  ASSERT_EQ(Pushed().size(), 2u);
  EXPECT_EQ(Pushed()[0].message, Msg(30, LANG::Key::FOLLOWING_INSTRUCTIONS));
  EXPECT_EQ(Pushed()[1].message, Msg(40, LANG::Key::BLINKER_USAGE));
  Restart();
  // The instruction still says right, but with blinkersOnly the left turn does not fail; only the
  // missing blinker is judged.
  instruction->blinkersOnly = true;
  Pass(D::LEFT);
  ASSERT_EQ(Pushed().size(), 1u);
  EXPECT_EQ(Pushed()[0].message, Msg(-40, LANG::Key::WRONG_BLINKER_USAGE));
}

TEST_F(InstructionDetectTest, WrongTurnFailsAndTheBlinkerEventAfterIsNotCounted) {
  // The score must be running here, so that the events would be counted if the failure did not
  // stop it.
  score->SetEnabled(true);
  instruction->direction = D::LEFT;
  Pass(D::RIGHT, B::OFF, B::RIGHT);
  Frames(10);
  EXPECT_TRUE(game->levelFailed);
  EXPECT_EQ(game->directionPassedCount, 1);
  EXPECT_EQ(score->xp, 0);
  EXPECT_EQ(score->violationCount, 0);
  EXPECT_FALSE(score->IsEnabled());
  // The right blinker did match the turn taken, so its +40 is still queued after the failure. The
  // failure has switched the score off, and so xp stays 0 even after ten more frames.
  EXPECT_EQ(PushedPoints(), std::vector<int>{40}) << "pushed, never consumed";
}

// Backing out is not a crossing: nothing is judged, and both the entry gate and the blinker seen
// are kept for the next exit.
TEST_F(InstructionDetectTest, ExitThroughTheEntryGateKeepsTheEntry) {
  instruction->direction = D::RIGHT;
  blinkers->activeBlinker = B::RIGHT;
  DriveThrough({{0, 0, -3}, {0, 0, -12}});  // backs out through gate 0
  EXPECT_TRUE(Pushed().empty());
  EXPECT_TRUE(detect->enterDone);
  EXPECT_EQ(detect->usedBlinker, D::RIGHT);
  EXPECT_EQ(game->directionPassedCount, 0);
  blinkers->activeBlinker = B::OFF;
  // In again from the left side, out to the right: judged against the first entry (gate 0), a
  // right turn with the right blinker seen before.
  car->transform->SetPosition({-12, 0, 0});
  Frames(2);
  DriveThrough({{0, 0, 0}, {12, 0, 0}});
  // Taken alone, the second drive from left to right is straight on and would break the
  // instruction to turn right. Only the kept entry through gate 0 makes it a right turn, and the
  // kept blinker earns the 40, as the switch is off by now.
  EXPECT_EQ(PushedPoints(), (std::vector<int>{30, 40}));
}

TEST_F(InstructionDetectTest, GateIndexFromTheClosestPoint) {
  Pass(D::RIGHT);
  EXPECT_EQ(detect->enter, Intersection::GATE0);
  EXPECT_EQ(detect->exit, Intersection::GATE3);
  // The gate positions are on the faces of the volume, half its size of 10 from the centre, and
  // not where the car stopped.
  EXPECT_FLOAT_EQ(detect->enterGatePosition.z, -5);
  EXPECT_FLOAT_EQ(detect->exitGatePosition.x, 5);
}

TEST_F(InstructionDetectTest, VolumeIsTagged) {
  EXPECT_EQ(volume->gameObject->tag, "Direction");
}

TEST_F(InstructionDetectTest, EditorApplyPlacesTheSignAndShowsOneArrow) {
  Transform* v = volume->transform;
  GameObject* sprite = GameObject::Create("Sprite", v);
  for (int g = 0; g < 4; ++g) {
    GameObject* anchor = GameObject::Create("G" + std::to_string(g), v);
    // Each anchor gets its own x and yaw, so the sign's pose tells which gate was used: gate 2
    // gives x = 2 and 180 degrees.
    anchor->transform->SetLocalPosition({g * 1.0f, 2, -5});
    anchor->transform->SetLocalEulerAngles({0, g * 90.0f, 0});
  }
  instruction->forward = GameObject::Create("Forward", sprite->transform);
  instruction->left = GameObject::Create("Left", sprite->transform);
  instruction->right = GameObject::Create("Right", sprite->transform);
  instruction->gate = Intersection::GATE2;
  instruction->direction = D::LEFT;
  instruction->EditorApply();
  // The sign and the anchors have the same parent, so their local positions can be compared
  // directly.
  EXPECT_FLOAT_EQ(sprite->transform->LocalPosition().x, 2);
  EXPECT_NEAR(sprite->transform->EulerAngles().y, 180, 1e-3);
  EXPECT_FALSE(instruction->forward->ActiveSelf());
  EXPECT_TRUE(instruction->left->ActiveSelf());
  EXPECT_FALSE(instruction->right->ActiveSelf());
}

}  // namespace
}  // namespace pv::test
