/*
 * Checks traffic as a whole: a long queue at a red light, groups of cars put to sleep and woken by
 * the player's distance, and walkers that stop for the player's car or follow a loop. The tests
 * build paths and spawn movers, then run the engine and compare positions and moving states
 * between steps. Several checks depend on elapsed time, so adding or removing a tick can shift a
 * later expectation past the moment it aims at.
 */
#include <algorithm>

#include "VehicleFixture.h"
#include "traffic/PedestrianController.h"
#include "traffic/PedestrianWalk.h"
#include "traffic/PlayerDetect.h"
#include "traffic/TrafficManager.h"

namespace pv::test {
namespace {

class TrafficWorldTest : public VehicleFixture {
 public:
  PathController* Road(int nodes, float spacing = 20) {
    std::vector<Vector3> points;
    for (int i = 0; i < nodes; ++i) points.push_back({0, 0, spacing * i});
    return MakePath(points, false, 1);
  }
};

// Twenty cars of three shapes and speeds drive up to a red light, queue, and drive off when it
// opens: no two ever overlap, and all get through.
TEST_F(TrafficWorldTest, QueueBehindARedLightFormsAndDissolvesWithoutOverlap) {
  // The road is 59 * 20 = 1180 units long. Even at speed 8, the 80 s after the light opens add
  // only 640 units to a queue that ends near z 420, so no car gets round to the start and spoils
  // the order.
  PathController* road = Road(60);
  SemaphoreController* lights = FixedCrossing({0, 0, 426}, {12, 3, 12});
  struct Car {
    GameObject* o;
    float halfLength;
  };
  std::vector<Car> cars;
  const char* shapes[] = {"Traffic/sedan", "Traffic/van", "Traffic/hatchback"};
  const float halfLengths[] = {2.25f, 2.5f, 1.95f};
  // Vans are the slowest and hatchbacks the fastest, so cars catch up with the ones ahead on the
  // open road, not just at the light.
  const float speeds[] = {7, 6, 8};
  for (int i = 0; i < 20; ++i)
    cars.push_back({Spawn(shapes[i % 3], road, i, speeds[i % 3]), halfLengths[i % 3]});
  // Sorted by centre, only neighbours need comparing: the gap is the distance of the centres less
  // both half lengths. A van at 20 and a sedan at 10 leave 20 - 10 - 2.5 - 2.25 = 5.25; zero or
  // less is contact.
  auto minGap = [&cars] {
    std::vector<std::pair<float, float>> line;  // centre, half length
    for (const Car& c : cars) line.push_back({c.o->transform->Position().z, c.halfLength});
    std::sort(line.begin(), line.end());
    float gap = 1e9f;
    for (size_t i = 1; i < line.size(); ++i)
      gap = std::min(gap, line[i].first - line[i - 1].first - line[i].second - line[i - 1].second);
    return gap;
  };
  // Forming: 40 s of red.
  for (int frame = 0; frame < 2000; ++frame) {
    engine.Tick(DT);
    ASSERT_GT(minGap(), 0) << "overlap at " << frame * DT << " s";
  }
  for (const Car& c : cars) EXPECT_FALSE(Follower(c.o)->IsMoving()) << c.o->name << " queues";
  // Cars were spawned from the lowest waypoint up and cannot pass without overlapping, so the last
  // in the vector leads the queue.
  const float front = cars.back().o->transform->Position().z, back = cars.front().o->transform->Position().z;
  // The centres span 19 * 20 = 380 units at the start and must close up to less than 230.
  EXPECT_LT(front - back, 20 * 11.5f) << "a compact queue";
  EXPECT_LT(front + 2, 420.5f) << "the first one waits at the line";
  // Dissolving.
  lights->GATE = {true, true, true, true};
  for (int frame = 0; frame < 4000; ++frame) {
    engine.Tick(DT);
    ASSERT_GT(minGap(), 0) << "overlap at " << 40 + frame * DT << " s";
  }
  // The far edge of the crossing is 426 + 6 = 432.
  for (const Car& c : cars) EXPECT_GT(c.o->transform->Position().z, 432) << c.o->name << " got through";
}

TEST_F(TrafficWorldTest, ManagerWakesAndSleepsGroupsByRadius) {
  auto group = [&](const char* name, const Vector3& at) {
    GameObject* g = GameObject::Create(name);
    g->transform->SetPosition(at);  // the path object stands where its group does
    // The path is made before the car, which makes it child 0 of the group and the car child 1;
    // carOf relies on that order.
    PathController* path =
        MakePath({at, at + Vector3(0, 0, 40), at + Vector3(20, 0, 40)}, false, 1, g->transform);
    Spawn("Traffic/sedan", path, 0, 7, g->transform);
    return path->gameObject;
  };
  GameObject* near = group("Near", {0, 0, 0});
  GameObject* far = group("Far", {500, 0, 0});
  GameObject* player = GameObject::Create("Car");
  player->tag = "Player";
  auto* manager = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
  manager->activeRadius = 100;
  manager->paths = {near, far};
  // The manager is given the path objects, but what it switches on and off is their parent, the
  // whole group.
  auto awake = [](GameObject* path) { return path->transform->Parent()->gameObject->ActiveSelf(); };
  auto carOf = [](GameObject* path) { return path->transform->Parent()->GetChild(1)->gameObject; };

  engine.Tick(DT);  // start: all hidden, then the first check
  EXPECT_TRUE(awake(near));
  EXPECT_FALSE(awake(far));
  const Vector3 farStood = carOf(far)->transform->Position();
  // The first tick, 0.5 s and 1.4 s add up to 1.92 s, just short of the check at 2 s; the 0.2 s
  // further down steps over it.
  Seconds(0.5f);
  player->transform->SetPosition({500, 0, 30});  // the next check is at 2 s
  Seconds(1.4f);
  EXPECT_TRUE(awake(near)) << "no check between the first and 2 s";
  EXPECT_EQ(carOf(far)->transform->Position(), farStood) << "asleep, it stands";
  Seconds(0.2f);
  EXPECT_FALSE(awake(near));
  EXPECT_TRUE(awake(far));
  const Vector3 nearStood = carOf(near)->transform->Position();
  Seconds(2);
  EXPECT_EQ(carOf(near)->transform->Position(), nearStood);
  EXPECT_NE(carOf(far)->transform->Position(), farStood) << "and drives on when woken";

  manager->deactivate = false;
  player->transform->SetPosition({0, 0, 0});
  Seconds(1.1f);
  EXPECT_TRUE(awake(near));
  EXPECT_TRUE(awake(far)) << "without deactivate nothing goes back to sleep";
  // The player goes before deactivate is switched back on. In the other order, a check could still
  // find the car at the origin and put the far group, 500 units away, to sleep.
  GameObject::Destroy(player);
  engine.Tick(DT);
  manager->deactivate = true;
  Seconds(1.1f);
  EXPECT_TRUE(awake(far)) << "without a player's car nothing changes";
}

TEST_F(TrafficWorldTest, WalkerStopsForTheStandingPlayersCar) {
  struct Case {
    const char* tag;
    const char* layer;
    float distance;  // from the detector point to the car's rear
    bool stops;
  } cases[] = {
      {"Player", "Player", 4.9f, true},
      {"Player", "Player", 5.1f, false},
      {"traffic_vehicle", "Traffic", 2.0f, false},  // only the player's car's layer counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Engine fresh;
    Prepare(fresh);
    PathController* path = Road(3, 30);
    GameObject* walker = Spawn("Pedestrians/walker_a", path, 0, 1.4f);
    // The box is 4 long, so a centre 2 further on puts its rear at c.distance. The first two rows
    // set the reach between 4.9 and 5.1.
    GameObject* car = Thing(c.tag, {0, 0, c.distance + 2}, false, c.layer);
    fresh.Tick(DT);
    auto* walk = walker->GetComponent<PedestrianWalk>();
    EXPECT_EQ(walker->tag, "pedestrian");
    EXPECT_EQ(walker->GetComponent<PlayerDetect>()->SeesPlayer(), c.stops);
    EXPECT_EQ(Follower(walker)->IsMoving(), !c.stops);
    EXPECT_EQ(walk->walk, !c.stops);
    const Vector3 at = walker->transform->Position();
    fresh.RunFrames(50, DT);
    EXPECT_EQ(walker->transform->Position() == at, c.stops);
    if (!c.stops) continue;
    GameObject::Destroy(car);  // the car drives off
    fresh.RunFrames(2, DT);
    EXPECT_TRUE(Follower(walker)->IsMoving());
    EXPECT_TRUE(walk->walk);
    // Half a second at 1.4 makes 0.7 units, which leaves some room above the 0.5 asked for.
    fresh.RunFrames(25, DT);
    EXPECT_GT(walker->transform->Position().z, at.z + 0.5f);
    EXPECT_NE(walk->Phase(), 0) << "the legs swing";
  }
}

TEST_F(TrafficWorldTest, PedestrianControllerWalk) {
  PathController* path = MakePath({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
  auto* p = GameObject::Create("Walker")->AddComponent<PedestrianController>();
  p->path = path;
  p->startPoint = 3;
  // Speed 0 separates turning from walking: the target lies along -x, so from the identity
  // rotation the walker has to turn while its position stays put.
  p->speed = 0;
  p->rotationSpeed = 2;
  p->StartMove();
  EXPECT_EQ(p->GetCurrentPoint(), 0) << "the next waypoint, wrapped";
  EXPECT_EQ(p->GetCurrentPointNoMod(), 4);
  p->transform->SetRotation(math::Identity());
  engine.Tick(DT);
  EXPECT_NE(p->transform->Rotation(), math::Identity()) << "turns also when standing";
  EXPECT_EQ(p->transform->Position(), Vector3(10, 0, 0));
  p->ChangeSpeed(3);
  Seconds(1);
  p->Stop();
  const Vector3 at = p->transform->Position();
  const int target = p->GetCurrentPoint();
  Seconds(1);
  EXPECT_EQ(p->transform->Position(), at);
  EXPECT_EQ(p->GetSpeed(), 0);
  p->Resume();
  EXPECT_EQ(p->GetCurrentPoint(), target) << "the same target";
  // Starting from 4, an unwrapped index of 6 means waypoints 0 and 1 were passed, 20 units on.
  // Walking for 13 s at speed 3 covers up to 39, so there is time to spare for the turns.
  Seconds(12);
  EXPECT_GE(p->GetCurrentPointNoMod(), 6) << "walks the loop";
  EXPECT_EQ(p->actualSpeed, 3);
}

}  // namespace
}  // namespace pv::test
