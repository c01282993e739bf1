/*
 * Drives one car along a straight road, tick by tick, and checks when it halts, what its speed
 * limit is and when its turn lamps flash. The tests lay a path, spawn the car on it, advance the
 * engine by DT and read the car's PathFollower after the tick. DT is 0.02 s (150 frames make 3 s),
 * so frame * DT is the time compared with the expected windows. Each row of the halt table runs in
 * an engine of its own, so nothing left by one row can block the next.
 */
#include <functional>
#include <optional>

#include "VehicleFixture.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/RadarBody.h"
#include "traffic/RadarFront.h"
#include "traffic/TrafficSlowDown.h"
#include "traffic/TrafficVehicleBlinkers.h"

namespace pv::test {
namespace {

class TrafficVehicleTest : public VehicleFixture {
 public:
  // A straight road along +z, waypoints 20 units apart.
  PathController* Road(int id = 1, int nodes = 12) {
    std::vector<Vector3> points;
    for (int i = 0; i < nodes; ++i) points.push_back({0, 0, 20.0f * i});
    return MakePath(points, false, id);
  }
  // A standing vehicle whose follower targets waypoint startPoint + 1 of `path`, put at `at`.
  GameObject* HaltedVehicle(PathController* path, int startPoint, const Vector3& at) {
    // StartMove sets the target waypoint, which the cases vary, and only then is the follower
    // switched off, so it stands but keeps that target. The position is set again last, so the
    // vehicle ends at `at` whatever starting the follower did to it.
    GameObject* o = Thing(TrafficVehicleController::TAG, at);
    auto* f = o->AddComponent<PathFollower>();
    f->path = path;
    f->startPoint = startPoint;
    f->StartMove();
    f->SetActive(false);
    o->transform->SetPosition(at);
    return o;
  }
};

struct Halt {
  std::optional<float> start, end;  // seconds from the beginning; end empty while still halted
};

TEST_F(TrafficVehicleTest, HaltReasons) {
  using Setup = std::function<std::function<void()>(TrafficVehicleTest&, PathController*)>;
  // Thing's box is 4 long, so a blocker put here covers z 10 to 14.
  const Vector3 ahead{0, 0, 12};
  auto none = [] {};
  struct Case {
    const char* name;
    Setup setup;  // builds what is ahead; returns what releases it at 3 s
    bool halts;
    float endLo, endHi;  // when the halt ends (seconds); both 99 for "not within 8 s"
  } cases[] = {
      {"nothing", [&](auto&, auto*) { return none; }, false, 0, 0},
      {"red light, opened at 3 s",
       [&](TrafficVehicleTest& t, PathController*) {
         // The volume is 12 deep around z 14, so its near edge is at z 8. The gates stay as they
         // are until the release sets them.
         SemaphoreController* lights = t.FixedCrossing({0, 0, 14}, {12, 3, 12});
         return [lights] { lights->GATE = {true, true, true, true}; };
       },
       true, 3.0f, 3.05f},
      {"stop line from the approach side",
       [&](TrafficVehicleTest& t, PathController*) {
         // Turned by 180 degrees, the volume's stopping side faces the car coming from z 0. The
         // next case leaves the yaw at 0, so the car enters from the back and must drive on.
         t.StopLine({0, 0, 6}, 180);
         return none;
       },
       true, 2.0f, 2.6f},
      {"stop line from behind",
       [&](TrafficVehicleTest& t, PathController*) {
         t.StopLine({0, 0, 6}, 0);
         return none;
       },
       false, 0, 0},
      {"halted vehicle, gone at 3 s",
       [&](TrafficVehicleTest& t, PathController* road) {
         GameObject* v = t.HaltedVehicle(road, 0, ahead);
         return [v] { GameObject::Destroy(v); };
       },
       true, 3.0f, 4.1f},
      {"the player's car, gone at 3 s",
       [&](TrafficVehicleTest& t, PathController*) {
         GameObject* p = t.Thing("Player", ahead, false, "Player");
         return [p] { GameObject::Destroy(p); };
       },
       true, 3.0f, 4.1f},
      {"pedestrian standing ahead: clears itself after 5 s",
       [&](TrafficVehicleTest& t, PathController*) {
         t.Thing("pedestrian", ahead, true, "Pedestrian");
         return none;
       },
       true, 5.0f, 6.2f},
      {"halted vehicle 4 waypoints on",
       [&](TrafficVehicleTest& t, PathController* road) {
         // Start points 4 and 0 make the two targets waypoints 5 and 1: four apart still halts the
         // car. The next case stands at the same spot but is five apart, which is too far along
         // the path to matter.
         t.HaltedVehicle(road, 4, ahead);
         return none;
       },
       true, 99, 99},
      {"halted vehicle 5 waypoints on",
       [&](TrafficVehicleTest& t, PathController* road) {
         t.HaltedVehicle(road, 5, ahead);
         return none;
       },
       false, 0, 0},
      {"halted vehicle across the loop's seam",
       [&](TrafficVehicleTest& t, PathController* road) {
         // Start point 11 is the last of 12, so the target after it is waypoint 0 again, right
         // beside the car's target 1. A plain difference of indices would call them far apart.
         t.HaltedVehicle(road, 11, ahead);
         return none;
       },
       true, 99, 99},
      {"halted vehicle on another path",
       [&](TrafficVehicleTest& t, PathController*) {
         // The second road has the same points and differs by its id, so this is the halting case
         // with start point 0 except for the path.
         t.HaltedVehicle(t.Road(2), 0, ahead);
         return none;
       },
       false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    Prepare(fresh);
    PathController* road = Road();
    GameObject* car = Spawn("Traffic/sedan", road, 0);
    const std::function<void()> release = c.setup(*this, road);
    Halt halt;
    for (int frame = 1; frame <= 400; ++frame) {
      // Frame 150 is 3.00 s. The release comes before the tick, so a car that reacts at once is
      // recorded at exactly 3 s, the lower bound of those cases.
      if (frame == 150) release();
      fresh.Tick(DT);
      const float t = frame * DT;
      const bool moving = Follower(car)->IsMoving();
      // Only the first halt and the first start after it are kept; later ones do not change the
      // result.
      if (!moving && !halt.start) halt.start = t;
      if (moving && halt.start && !halt.end) halt.end = t;
    }
    EXPECT_EQ(halt.start.has_value(), c.halts);
    if (!c.halts) continue;
    EXPECT_LT(*halt.start, 1.0f) << "halts as soon as it meets the reason";
    if (c.endLo == 99) {
      EXPECT_FALSE(halt.end) << "still halted after 8 s";
    } else {
      ASSERT_TRUE(halt.end);
      // A lower bound of 2.0 doubles as the mark of the stop line case: a halt at 0.4 s that ends
      // at 2.6 s counts as 2.2 s. Another row with that bound would also be measured from its
      // halt.
      const float end =
          *halt.end - (c.endLo == 2.0f ? *halt.start : 0);  // the stop line counts from the halt
      EXPECT_GE(end, c.endLo);
      EXPECT_LE(end, c.endHi);
    }
  }
}

TEST_F(TrafficVehicleTest, SpeedLimitsAndSlowdownSetTheBaseSpeed) {
  struct Case {
    float posted, base;  // km/h
  } cases[] = {{50, 32.5f}, {30, 30}, {20, 30}, {250, 130}};
  // The rows fit 65% of the posted limit, held between 30 and 130: 50 gives 32.5, 20 gives 13 and
  // is raised to 30, 250 gives 162.5 and is cut to 130.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(RadarBody::TrafficLimit(c.posted), c.base) << c.posted;

  Engine fresh;
  Prepare(fresh);
  GameObject* car = Spawn("Traffic/sedan", Road(), 0, 7);
  fresh.RunFrames(2, DT);
  EXPECT_FLOAT_EQ(Follower(car)->StartSpeed(), 7) << "the own speed is the first limit";
  // The zone covers z 4 to 8. Half a second at speed 7 brings the car about 3.5 units on, enough
  // for its front to be inside, and two more seconds take it out again.
  GameObject* zone = Thing(TrafficVehicleController::TAG_SLOWDOWN, {0, 0, 6}, true);
  zone->AddComponent<TrafficSlowDown>()->speed = 40;
  fresh.RunFrames(25, DT);
  EXPECT_FLOAT_EQ(Follower(car)->StartSpeed(), PathFollower::KVRToTrafficSpeed(40));
  EXPECT_FLOAT_EQ(Follower(car)->speed, PathFollower::KVRToTrafficSpeed(40));
  fresh.RunFrames(100, DT);
  EXPECT_FLOAT_EQ(Follower(car)->StartSpeed(), 7) << "leaving the zone gives the limit back";
}

// Through a real light cycle: the crossing's gate 0 faces the car; it is open 0..7 s, closed
// 7..15 s, open again from 15 s. The car arrives in the red, waits, and never halts inside.
TEST_F(TrafficVehicleTest, FullLightCycle) {
  // Built by hand because FixedCrossing disables the controller, and here its cycle has to run. At
  // speed 8 the car needs about 9 s to the near edge at z 74, well inside the red phase.
  GameObject* crossing = GameObject::Create("Crossing");
  crossing->transform->SetPosition({0, 0, 80});
  auto* box = crossing->AddComponent<BoxCollider>();
  box->size = {12, 3, 12};
  box->isTrigger = true;
  SemaphoreController* lights = crossing->AddComponent<SemaphoreController>();
  GameObject* car = Spawn("Traffic/sedan", Road(), 0, 8);
  std::optional<float> halted, released;
  for (int frame = 1; frame <= 1500; ++frame) {
    // Read after the tick, the gate would already show open on the frame it changes, while the car
    // still stands because it was updated before the lights, and the check below would fail.
    const bool wasOpen = lights->GATE[0];  // the tick comes after the vehicles' update
    engine.Tick(DT);
    const bool moving = Follower(car)->IsMoving();
    const float z = car->transform->Position().z;
    if (!moving && !halted) halted = frame * DT;
    if (moving && halted && !released) released = frame * DT;
    if (released) {
      ASSERT_TRUE(moving) << "halted again at " << frame * DT << " s, z " << z;
    }
    if (!moving) {
      ASSERT_FALSE(wasOpen) << "halted on an open gate at " << frame * DT << " s";
      // The near edge is 80 - 6 = 74, so half a unit of overlap is allowed: the car's centre has
      // to stay below 72.65.
      ASSERT_LT(z + 1.85f, 74.5f) << "halts at the crossing's edge";
    }
  }
  ASSERT_TRUE(halted);
  ASSERT_TRUE(released);
  EXPECT_GT(*halted, 7.0f);
  EXPECT_NEAR(*released, 15.0f, 0.1f) << "moves within a frame of the gate opening";
  EXPECT_GT(car->transform->Position().z, 100) << "through the crossing";
}

TEST_F(TrafficVehicleTest, BlinkerOnATurnWaypoint) {
  PathController* road = Road();
  road->nodes[2]->leftTurn = true;
  GameObject* car = Spawn("Traffic/sedan", road, 0, 8);
  auto* blinkers = car->GetComponent<TrafficVehicleBlinkers>();
  auto lamp = [car](const char* name) {
    return car->transform->Find(name)->gameObject->GetComponent<MeshRenderer>();
  };
  MeshRenderer* leftFront = lamp("BlinkerLeftF");
  MeshRenderer* leftBack = lamp("BlinkerLeftB");
  MeshRenderer* rightFront = lamp("BlinkerRightF");
  EXPECT_FALSE(leftFront->IsEnabled()) << "hidden on creation";
  std::vector<float> toggles;  // while heading for waypoint 2
  bool lit = false, litAfter = false;
  for (int frame = 1; frame <= 1000; ++frame) {
    engine.Tick(DT);
    ASSERT_EQ(leftFront->IsEnabled(), leftBack->IsEnabled());
    ASSERT_FALSE(rightFront->IsEnabled());
    const int target = Follower(car)->GetCurrentPoint();
    // An entry is added when the lamp differs from its state on the previous frame with this
    // target, so the entries alternate between going on and going off.
    if (target == 2 && leftFront->IsEnabled() != lit) toggles.push_back(frame * DT);
    if (target == 2) lit = leftFront->IsEnabled();
    // A look every 10 frames is one every 0.2 s, shorter than a lit phase, so a lamp that kept
    // flashing would be caught.
    if (target > 2 && frame % 10 == 0) litAfter = litAfter || leftFront->IsEnabled();
  }
  // Six toggles leave at least four whole phases to measure, as the loop starts with the gap
  // between the second and the third.
  ASSERT_GE(toggles.size(), 6u);
  // Half a second lit, half a second dark (a cycle lasts a frame over 1 s); the first phase is cut
  // short, as the flash timer runs all the time.
  for (size_t i = 2; i < toggles.size(); ++i) {
    // Toggles fall on whole frames, so the tolerance admits gaps of 24 to 27 frames, 0.48 to 0.54
    // s.
    EXPECT_NEAR(toggles[i] - toggles[i - 1], 0.51f, 0.031f) << "toggle " << i;
  }
  EXPECT_FALSE(litAfter) << "dark once past the turn";
  EXPECT_TRUE(blinkers->currentWP);
}

}  // namespace
}  // namespace pv::test
