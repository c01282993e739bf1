// The test town played whole, with every game component: a loop of traffic through two signalled
// crossings and a stop sign, a cross street, walkers on a zebra crossing, the player's car parked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>

#include "Setup.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "traffic/PathFollower.h"
#include "traffic/TrafficVehicleController.h"

namespace pv::test {
namespace {

struct TownRun {
  uint64_t hash = 1469598103934665603ull;
  std::map<std::string, int> reached;  // waypoints reached per mover
  int errors = 0;
};

void Mix(uint64_t& h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xFFu)) * 1099511628211ull;
}

// 60 s of the town, its movers' poses hashed every second.
TownRun PlayTown() {
  TownRun run;
  LogCapture log;
  Engine engine;
  engine.AddModule<PhysicsWorld>();
  engine.GetAssets().AddRootFront(PAVOLETTE_TEST_ASSETS);
  engine.GetAssets().AddRootBack(PAVOLETTE_ASSET_DIR);
  RegisterAllComponents();
  engine.Scenes().LoadScene("traffic_town");
  std::map<std::string, int> first;
  for (int second = 0; second < 60; ++second) {
    engine.RunFrames(50, 0.02f);
    for (PathFollower* f : GameObject::FindObjectsOfType<PathFollower>(true)) {
      const std::string name = f->transform->Parent()->gameObject->name + "/" + f->gameObject->name;
      if (second == 0) first[name] = f->GetCurrentPointNoMod();
      run.reached[name] = f->GetCurrentPointNoMod() - first[name];
      const Vector3 p = f->transform->Position();
      const Quaternion q = f->transform->Rotation();
      for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Mix(run.hash, v);
    }
  }
  run.errors = log.Count(Log::Level::ERROR);
  return run;
}

TEST(TrafficTown, SixtySecondsAreTheSameTwiceAndTrafficFlows) {
  const TownRun a = PlayTown();
  const TownRun b = PlayTown();
  EXPECT_EQ(a.errors, 0);
  EXPECT_EQ(a.hash, b.hash) << "same inputs, same traffic";
  ASSERT_EQ(a.reached.size(), 12u) << "ten cars and two walkers";
  for (const auto& [name, reached] : a.reached) {
    if (name.rfind("Walkers/", 0) != 0) {
      EXPECT_GE(reached, 3) << name << " is stuck";
    }
  }
}

}  // namespace
}  // namespace pv::test
