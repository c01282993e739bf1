#include <cmath>

#include "TrafficFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "traffic/TrafficComponents.h"

namespace pv::test {
namespace {

using Type = PathFollower::Type;
class PathFollowerTest : public TrafficFixture {};

TEST_F(PathFollowerTest, FirstTarget) {
  struct Case {
    Type type;
    bool inverted;
    int startPoint;
    int target, targetNoMod;
    bool backward;
  } cases[] = {
      {Type::CURVED, false, 0, 1, 1, false},
      {Type::CURVED, false, 4, 0, 5, false},  // the last waypoint heads for the first
      {Type::LINEAR, false, 4, 3, 5, true},   // the last waypoint runs the path backwards
      {Type::LINEAR, false, 1, 2, 2, false},
      {Type::CURVED, true, 1, 0, 0, false},   // two more back, clamped at 0
      {Type::CURVED, true, 4, 1, 3, false},   // heads for startPoint - 3
      {Type::CURVED, true, 0, 2, -1, false},  // wraps to the last, then two back
      {Type::LINEAR, true, 3, 0, 2, false},
  };
  for (const Case& c : cases) {
    Engine fresh;
    PathController* path = MakePath({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}}, c.inverted);
    PathFollower* f = MakeFollower(path, c.startPoint, c.type);
    f->StartMove();
    SCOPED_TRACE(::testing::Message()
                 << "type " << int(c.type) << " inverted " << c.inverted << " start " << c.startPoint);
    EXPECT_TRUE(f->IsMoving());
    EXPECT_EQ(f->GetCurrentPoint(), c.target);
    EXPECT_EQ(f->GetCurrentPointNoMod(), c.targetNoMod);
    EXPECT_EQ(f->isBackward, c.backward);
    EXPECT_EQ(f->transform->Position(), path->GetNodePos(c.startPoint)) << "placed on its start waypoint";
    // It faces its first target (unless it already stands on it).
    const Vector3 d = path->GetNodePos(c.target) - f->transform->Position();
    if (math::SqrMagnitude(d) > 0) {
      EXPECT_NEAR(glm::dot(f->transform->Forward(), math::Normalized(d)), 1, 1e-5);
    }
  }
}

// Laps around a square loop, forwards and inverted: the wrapped counter stays a valid index, the
// unwrapped one counts every waypoint reached, and the follower keeps inside the loop.
TEST_F(PathFollowerTest, CurvedLoopCountsWaypoints) {
  for (bool inverted : {false, true}) {
    Engine fresh;
    PathController* path = MakeSquare(40, inverted);
    PathFollower* f = MakeFollower(path, 0, Type::CURVED, 8, 4);
    f->StartMove();
    const int first = f->GetCurrentPointNoMod();
    int last = first;
    for (int frame = 0; frame < 3000; ++frame) {  // 60 s at 8 units/s: three laps of 160 units
      fresh.Tick(DT);
      const int p = f->GetCurrentPoint(), q = f->GetCurrentPointNoMod();
      ASSERT_EQ(p, inverted ? PathFollower::nfmod(q - 2, 4) : PathFollower::nfmod(q, 4)) << "frame " << frame;
      ASSERT_LE(std::abs(q - last), 1);
      last = q;
      const Vector3 pos = f->transform->Position();
      ASSERT_LT(std::max(std::abs(pos.x), std::abs(pos.z)), 24) << "strayed at frame " << frame;
    }
    const int reached = inverted ? first - last : last - first;
    EXPECT_GE(reached, 12) << "inverted " << inverted << ": at least three laps (corners are cut)";
  }
}

TEST_F(PathFollowerTest, LinearShuttles) {
  PathController* path = MakePath({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
  PathFollower* f = MakeFollower(path, 2, Type::LINEAR, 8);
  f->StartMove();
  std::vector<int> targets{f->GetCurrentPoint()};
  for (int frame = 0; frame < 400; ++frame) {
    engine.Tick(DT);
    if (f->GetCurrentPoint() != targets.back()) targets.push_back(f->GetCurrentPoint());
  }
  // 8 s at 8 units/s covers 64 units: eight legs of 4 units, back and forth.
  const std::vector<int> expected{1, 0, 1, 2, 1, 0, 1, 2, 1};
  ASSERT_GE(targets.size(), expected.size());
  EXPECT_EQ(std::vector<int>(targets.begin(), targets.begin() + expected.size()), expected);
  EXPECT_EQ(f->GetCurrentPointNoMod(), 3) << "the shuttle does not count";
  EXPECT_LE(f->transform->Position().z, 8.5f);
  EXPECT_GE(f->transform->Position().z, -0.5f);
}

TEST_F(PathFollowerTest, CurvedStep) {
  // Standing still: no move, no turn, but a target already within reach still switches.
  {
    PathController* path = MakePath({{0, 0, 0}, {3, 0, 4}, {3, 0, 40}});
    PathFollower* f = MakeFollower(path, 0, Type::CURVED, 0);
    f->StartMove();
    f->transform->SetRotation(math::Identity());
    engine.Tick(DT);
    EXPECT_EQ(f->transform->Position(), Vector3(0));
    EXPECT_EQ(f->transform->Rotation(), math::Identity());
    EXPECT_EQ(f->GetCurrentPoint(), 2) << "5 units away is within the first reach of 10";
    EXPECT_NEAR(f->actualReachDistance, 0.3f * 36 * 36, 1e-2);
  }
  // A target behind: backs up at full speed while it begins to turn.
  {
    PathController* path = MakePath({{0, 0, 0}, {0, 0, -50}});
    PathFollower* f = MakeFollower(path, 0, Type::CURVED, 10, 0.5f);
    f->StartMove();
    f->transform->SetRotation(math::Identity());  // facing +z, away from the target
    engine.Tick(DT);
    EXPECT_NEAR(f->transform->Position().z, -10 * DT, 1e-4);
    EXPECT_LT(glm::dot(f->transform->Forward(), math::FORWARD), 1);
  }
}

TEST_F(PathFollowerTest, HaltFreezesAndResumesTheSameTarget) {
  PathController* path = MakeSquare(40);
  PathFollower* f = MakeFollower(path, 0);
  f->StartMove();
  Seconds(1);
  f->SetActive(false);
  const Vector3 p = f->transform->Position();
  const Quaternion q = f->transform->Rotation();
  const int target = f->GetCurrentPoint();
  Seconds(1);
  EXPECT_FALSE(f->IsMoving());
  EXPECT_EQ(f->GetSpeed(), 0);
  EXPECT_EQ(f->transform->Position(), p);
  EXPECT_EQ(f->transform->Rotation(), q);
  f->SetActive(true);
  engine.Tick(DT);
  EXPECT_EQ(f->GetCurrentPoint(), target);
  EXPECT_NE(f->transform->Position(), p);
}

TEST_F(PathFollowerTest, WithoutPathStaysUnstarted) {
  LogCapture log;
  PathFollower* f = MakeFollower(nullptr, 0);
  f->autoStart = true;
  engine.Tick(DT);
  EXPECT_TRUE(log.Contains(Log::Level::ERROR, "Path not set."));
  EXPECT_FALSE(f->IsMoving());
  EXPECT_EQ(f->transform->Position(), Vector3(0));
}

TEST_F(PathFollowerTest, SpeedsAndBaseSpeed) {
  EXPECT_FLOAT_EQ(PathFollower::KVRToTrafficSpeed(128), 28);
  EXPECT_FLOAT_EQ(PathFollower::ToKVRSpeed(28), 128);
  EXPECT_EQ(PathFollower::nfmod(-1, 4), 3);
  EXPECT_EQ(PathFollower::nfmod(-8, 4), 0);
  EXPECT_EQ(PathFollower::nfmod(5, 4), 1);
  PathFollower* f = MakeFollower(MakeSquare(10), 0);
  f->ChangeSpeed(12);
  f->speed = 3;
  EXPECT_EQ(f->StartSpeed(), 12);
  EXPECT_EQ(f->GetSpeed(), 0) << "not moving before StartMove";
}

// A path is scene data: the path object's children are its waypoints, with or without their marks.
TEST_F(PathFollowerTest, PathFromSceneData) {
  RegisterTrafficComponents();
  engine.GetAssets().AddRootFront(PAVOLETTE_TEST_ASSETS);
  engine.Scenes().LoadScene("path_loop");
  engine.Tick(DT);
  auto* path = GameObject::Find("Loop")->GetComponent<PathController>();
  auto* f = GameObject::Find("Car")->GetComponent<PathFollower>();
  ASSERT_EQ(path->nodeCount, 3);
  EXPECT_EQ(f->path, path);
  EXPECT_TRUE(f->IsMoving());
  EXPECT_EQ(f->StartSpeed(), 6);
  ASSERT_NE(f->CurrentWaypoint(), nullptr);
  EXPECT_TRUE(f->CurrentWaypoint()->leftTurn);
  EXPECT_EQ(f->CurrentWaypoint()->speed, 0.5f);
  EXPECT_FALSE(path->GetNode(2)->leftTurn) << "a bare child is a waypoint with the default marks";
  EXPECT_EQ(path->GetNode(2)->speed, 1);
}

}  // namespace
}  // namespace pv::test
