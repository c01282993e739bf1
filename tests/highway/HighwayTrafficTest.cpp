// The highway traffic generator on the looped test road with a pool of 15 traffic cars from the
// shipped templates: spacing of the spawns, the same traffic for the same seed, parking of
// vehicles that fall behind or run ahead, and vehicles kept on the road on a second lap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "HighwayFixture.h"
#include "highway/HighwayTrafficController.h"
#include "highway/HighwayTrafficVehicleInfo.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/TrafficComponents.h"
#include "traffic/TrafficVehicleController.h"

namespace pv::test {
namespace {

// One spawn: the frame, the car, the lane.
using Spawn = std::tuple<int, std::string, int>;

class HighwayTrafficTest : public HighwayFixture {
 protected:
  static constexpr float LANE_WIDTH = 3.5f;

  // The road, three lanes (lane 0 on the right) and the pool parked far off; the car at waypoint 9.
  void MakeTraffic(Engine& e, int seed) {
    e.GetAssets().AddRootBack(PAVOLETTE_ASSET_DIR);
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterTrafficComponents();
    MakeHighway();
    traffic = highway->gameObject->AddComponent<HighwayTrafficController>();
    traffic->seed = seed;
    for (int lane = 0; lane < 3; ++lane) {
      Transform* t = MakePathObject("Lane" + std::to_string(lane), LANE_WIDTH * (1 - lane));
      auto* path = t->gameObject->AddComponent<PathController>();
      path->Init();
      path->id = lane;
      traffic->paths.emplace_back(path);
    }
    GameObject* pool = GameObject::Create("Pool");
    const char* templates[] = {"Traffic/sedan", "Traffic/hatchback", "Traffic/van"};
    for (int i = 0; i < 15; ++i) {
      GameObject* v = Instantiate(Resources::Get().Load(templates[i % 3]), pool->transform);
      v->name = "Car" + std::to_string(i);
      v->transform->SetPosition({-2000.f - 8.f * i, 0, -2000});  // side by side
      v->AddComponent<PathFollower>()->rotationSpeed = 4;
      v->AddComponent<HighwayTrafficVehicleInfo>();
    }
    traffic->vehiclesHolder = pool->transform;
    CarAt(at = 9);
    e.Tick(0.02f);
    highway->Initialize();
  }

  // Drives the car along the road at `speed` units a second and returns the spawns. Every frame:
  // at most 15 on the road, spawns at least 1 s apart and clear of the car, no two cars of a lane
  // closer than a car's length.
  std::vector<Spawn> DriveAlong(Engine& e, float seconds, float speed) {
    std::vector<Spawn> spawns;
    double lastSpawn = -10;
    const int frames = static_cast<int>(seconds / 0.02f);
    for (int frame = 0; frame < frames; ++frame) {
      const std::vector<Ref<PathFollower>> before = traffic->activeVehicles;
      at += speed * 0.02f / SPACING;
      car->transform->SetPositionAndRotation(RoadPoint(at), math::Euler({0, RoadYaw(at), 0}));
      e.Tick(0.02f);
      for (const Ref<PathFollower>& v : traffic->activeVehicles) {
        if (std::find_if(before.begin(), before.end(),
                         [&](const Ref<PathFollower>& b) { return b.Get() == v.Get(); }) != before.end())
          continue;
        EXPECT_GE(Time::GameTime() - lastSpawn, 1.0 - 1e-4) << "frame " << frame;
        lastSpawn = Time::GameTime();
        spawns.emplace_back(frame, v->gameObject->name, v->pathId);
        EXPECT_GE(glm::distance(v->transform->Position(), car->transform->Position()),
                  traffic->playerClearance);
      }
      EXPECT_LE(traffic->ActiveCount(), traffic->MaxActiveVehicles());
      const auto& active = traffic->activeVehicles;
      for (size_t i = 0; i < active.size(); ++i) {
        for (size_t j = i + 1; j < active.size(); ++j) {
          if (active[i]->pathId != active[j]->pathId) continue;
          EXPECT_GT(glm::distance(active[i]->transform->Position(), active[j]->transform->Position()), 4.5f)
              << "frame " << frame << ": " << active[i]->gameObject->name << " and "
              << active[j]->gameObject->name;
        }
      }
    }
    return spawns;
  }

  HighwayTrafficController* traffic = nullptr;
};

TEST_F(HighwayTrafficTest, NothingLeavesThePoolBeforeTheStart) {
  auto world = FreshWorld();
  MakeTraffic(*world, 3);
  highway->isReady = false;
  world->RunFrames(200, 0.02f);
  EXPECT_TRUE(traffic->activeVehicles.empty());
  EXPECT_EQ(traffic->pasiveVehicles.size(), 15u);
}

// A lap and a fifth at 20 units a second (past the end of the road into a second lap), twice with
// the same seed and once with another: the same seed is the same traffic.
TEST_F(HighwayTrafficTest, SpawnsAreSpacedAndTheSameForTheSameSeed) {
  std::vector<std::vector<Spawn>> runs;
  for (int seed : {11, 11, 12}) {
    auto world = FreshWorld();
    MakeTraffic(*world, seed);
    runs.push_back(DriveAlong(*world, 120, 20));
    EXPECT_GT(highway->currentWPNoMod, COUNT + 10);
    // Vehicles on the road on the later laps are still there, not parked at once.
    EXPECT_GT(traffic->ActiveCount(), 3);
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0], runs[2]);
  ASSERT_FALSE(runs[0].empty());
  std::vector<int> lanes(3);
  for (const Spawn& s : runs[0]) ++lanes[static_cast<size_t>(std::get<2>(s))];
  EXPECT_GT(lanes[0], lanes[2]);
  EXPECT_GT(lanes[1], lanes[2]);
}

// A vehicle more than 20 waypoints ahead of the player's progress or more than 2 behind is parked
// at its pose from the scene, with its follower and controller off; it keeps its overtaken mark.
TEST_F(HighwayTrafficTest, ParksVehiclesThatFallBehindOrRunAhead) {
  struct Case {
    int ahead;  // the vehicle's progress minus the player's
    bool parked;
  };
  for (const Case& c : std::vector<Case>{{20, false}, {21, true}, {-2, false}, {-3, true}}) {
    SCOPED_TRACE(c.ahead);
    auto world = FreshWorld();
    MakeTraffic(*world, 5);
    for (int i = 0; i < 200 && traffic->ActiveCount() == 0; ++i) world->Tick(0.02f);  // 1 to 2 s
    ASSERT_EQ(traffic->ActiveCount(), 1);
    PathFollower* v = traffic->activeVehicles[0];
    auto* controller = v->GetComponent<TrafficVehicleController>();
    controller->isOvertaken = true;
    highway->SetEnabled(false);  // progress set by hand from here
    highway->currentWPNoMod = HighwayTrafficController::Progress(*v) - c.ahead;
    highway->currentWP = highway->currentWPNoMod % COUNT;
    traffic->Remove();
    EXPECT_EQ(traffic->ActiveCount(), c.parked ? 0 : 1);
    if (!c.parked) continue;
    const auto* info = v->GetComponent<HighwayTrafficVehicleInfo>();
    EXPECT_EQ(v->transform->Position(), info->parkedPosition);
    EXPECT_FALSE(v->IsMoving());
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_FALSE(controller->radarEnabled);
    EXPECT_TRUE(controller->isOvertaken);
    EXPECT_EQ(traffic->pasiveVehicles.back().Get(), v);
    EXPECT_EQ(traffic->pasiveVehicles.size(), 15u);
  }
}

}  // namespace
}  // namespace pv::test
