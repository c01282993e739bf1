// The highway flow: waypoint arithmetic, progress and the wrong-direction block, the markers and
// the checkpoints, with a kinematic car on a looped road of 100 waypoints.
#include <gtest/gtest.h>

#include "HighwayFixture.h"
#include "highway/HighwayCheckpoint.h"
#include "highway/HighwayUtils.h"

namespace pv::test {
namespace {

TEST(HighwayUtils, CircularIndexAndDistance) {
  struct Case {
    int count, current, delta, index;
  };
  for (const Case& c : std::vector<Case>{{100, 2, -4, 98},
                                         {100, 4, -4, 0},
                                         {100, 3, -3, 0},
                                         {100, 0, -4, 96},
                                         {100, 50, -4, 46},
                                         {100, 98, 3, 1},
                                         {100, 100, 3, 3},  // right after the start at the end of the road
                                         {100, 5, 3, 8},
                                         {0, 5, 3, 0}})
    EXPECT_EQ(HighwayUtils::GetCircularIndex(c.count, c.current, c.delta), c.index)
        << c.count << " " << c.current << " " << c.delta;
  struct Gap {
    int count, a, b, distance;
  };
  for (const Gap& g : std::vector<Gap>{{100, 0, 99, 1}, {100, 98, 1, 3}, {100, 10, 14, 4}, {100, 0, 50, 50}})
    EXPECT_EQ(HighwayUtils::CircularDistance(g.count, g.a, g.b), g.distance) << g.a << " " << g.b;
}

using HighwayFlowTest = HighwayFixture;

// Where tracking starts and where the block stands after the first frame, for a car standing at
// a waypoint: the first frame looks at the five waypoints from two past the nearest one.
TEST_F(HighwayFlowTest, StartWrapAndBlockIndex) {
  struct Case {
    int nearest, firstWP, firstNoMod, wp, noMod, block;
  };
  for (const Case& c :
       std::vector<Case>{{99, 100, 101, 1, 101, 97}, {0, 1, 2, 2, 2, 98}, {50, 51, 52, 52, 52, 48}}) {
    auto world = FreshWorld();
    MakeHighway();
    CarAt(static_cast<float>(c.nearest));
    world->Tick(0.02f);
    highway->Initialize();
    EXPECT_EQ(highway->currentWP, c.firstWP);
    EXPECT_EQ(highway->currentWPNoMod, c.firstNoMod);
    world->Tick(0.02f);
    EXPECT_EQ(highway->currentWP, c.wp) << c.nearest;
    EXPECT_EQ(highway->currentWPNoMod, c.noMod) << c.nearest;
    const Vector3 block = highway->wrongDirectionBlock->Position();
    EXPECT_LT(glm::distance(block, RoadPoint(static_cast<float>(c.block))), 1e-3f) << c.nearest;
  }
}

TEST_F(HighwayFlowTest, StartMarkerTwiceChangesNothing) {
  MakeHighway();
  MakeMarker(HighwayGameMarker::Type::GAME_START, 12.5f);
  CarAt(at = 11);
  DriveTo(14);
  ASSERT_TRUE(highway->isReady);
  const int wp = highway->currentWP, noMod = highway->currentWPNoMod;
  // Back in front of the marker without driving back (the block stands at 10), and over it again.
  car->transform->SetPosition(RoadPoint(at = 12));
  Frames(2);
  DriveTo(13);
  EXPECT_EQ(highway->currentWP, wp);
  EXPECT_EQ(highway->currentWPNoMod, noMod);
  EXPECT_TRUE(outcome.failures.empty());
}

TEST_F(HighwayFlowTest, NothingTrackedBeforeTheStartMarker) {
  MakeHighway();
  CarAt(at = 9);
  DriveTo(20);
  EXPECT_FALSE(highway->isReady);
  EXPECT_EQ(highway->currentWPNoMod, 0);
}

// The block catches a wrong-way drive and nothing else. Each drive starts over the start marker
// at waypoint 10.5 and goes on to waypoint 15; progress never goes down on the way.
TEST_F(HighwayFlowTest, WrongDirectionBlockCatchesOnlyAWrongWayDrive) {
  struct Leg {
    float to;           // waypoint driven to
    bool faceForwards;  // the car faces along the road (false: turned round)
  };
  struct Drive {
    const char* name;
    float start;  // waypoint driven to before the manoeuvre
    std::vector<Leg> legs;
    bool fails;
  };
  const std::vector<Drive> drives{
      {"forwards", 15, {{40, true}, {105, true}}, false},
      {"stop", 15, {}, false},
      {"short reverse", 15, {{14.5f, true}}, false},  // 10 m backwards
      {"short reverse at the start", 11, {{10.5f, true}}, false},
      {"long reverse", 15, {{5, true}}, true},
      {"U-turn", 15, {{5, false}}, true},
  };
  for (const Drive& d : drives) {
    SCOPED_TRACE(d.name);
    auto world = FreshWorld();
    outcome.failures.clear();
    MakeHighway();
    MakeMarker(HighwayGameMarker::Type::GAME_START, 10.5f);
    CarAt(at = 9);
    DriveTo(d.start);
    ASSERT_TRUE(highway->isReady);
    const int progress = highway->currentWPNoMod;
    Frames(200);  // 4 s standing
    for (const Leg& leg : d.legs) DriveTo(leg.to, leg.faceForwards);
    EXPECT_GE(highway->currentWPNoMod, progress);
    if (d.fails) {
      ASSERT_EQ(outcome.failures.size(), 1u);
      EXPECT_EQ(outcome.failures[0].first, RuleText(LANG::Key::WRONG_DIRECTION));
      EXPECT_EQ(outcome.failures[0].second, -100);
    } else {
      EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.size();
    }
  }
}

// The route-leaving and wrong-direction markers fail the drive in every mode.
TEST_F(HighwayFlowTest, FailureMarkersInEveryMode) {
  struct Case {
    HighwayGameMarker::Type type;
    PlayerSelection::GameMode mode;
    LANG::Key text;
    int xp;
  };
  for (const Case& c :
       std::vector<Case>{{HighwayGameMarker::Type::GAME_OVER, PlayerSelection::GameMode::CAREER,
                          LANG::Key::NOT_FOLLOWING_INSTRUCTIONS, -50},
                         {HighwayGameMarker::Type::GAME_OVER, PlayerSelection::GameMode::FREE_RIDE,
                          LANG::Key::NOT_FOLLOWING_INSTRUCTIONS, -50},
                         {HighwayGameMarker::Type::WRONG_DIRECTION, PlayerSelection::GameMode::MULTIPLAYER,
                          LANG::Key::WRONG_DIRECTION, -100}}) {
    auto world = FreshWorld();
    outcome.failures.clear();
    SetMode(c.mode);
    MakeHighway();
    MakeMarker(c.type, 12);
    CarAt(at = 10);
    DriveTo(14);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0], std::make_pair(RuleText(c.text), c.xp));
  }
}

TEST_F(HighwayFlowTest, CheckpointScoresOnceAndNotInFreeRide) {
  for (auto mode : {PlayerSelection::GameMode::CAREER, PlayerSelection::GameMode::FREE_RIDE}) {
    auto world = FreshWorld();
    SetMode(mode);
    MakeHighway();
    BoxCollider* box = MakeVolume("Checkpoint", RoadPoint(12), {14, 3, 2}, RoadYaw(12));
    box->gameObject->AddComponent<HighwayCheckpoint>();
    CarAt(at = 10);
    DriveTo(14);
    DriveTo(10);  // back through it
    DriveTo(14);
    if (mode == PlayerSelection::GameMode::FREE_RIDE) {
      EXPECT_EQ(GameObject::Find("Checkpoint"), nullptr);
      EXPECT_TRUE(Pushed().empty());
    } else {
      ASSERT_EQ(Pushed().size(), 1u);
      EXPECT_EQ(Pushed()[0].xp, 158);
      EXPECT_EQ(Pushed()[0].message, "+158 得分 " + RuleText(LANG::Key::CHECKPOINT) + "!");
    }
  }
}

}  // namespace
}  // namespace pv::test
