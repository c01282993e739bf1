// The way a traffic car will drive next bends with its path: a car standing beside the bend, or
// straight ahead of its nose past the bend, is not on it; one on the road it turns into is.
#include <array>

#include "TrafficFixture.h"
#include "traffic/WayCorridor.h"

namespace pv::test {
namespace {

class WayCorridorTest : public TrafficFixture {};

// A car's footprint on the ground, 1.8 m by 4.5 m, its length along +x or along +z.
std::array<Vector2, 4> Car(float x, float z, bool alongX) {
  const float hx = alongX ? 2.25f : 0.9f, hz = alongX ? 0.9f : 2.25f;
  return {Vector2(x - hx, z - hz), Vector2(x + hx, z - hz), Vector2(x + hx, z + hz), Vector2(x - hx, z + hz)};
}

TEST_F(WayCorridorTest, FollowsTheBendNotTheNose) {
  // Up +z, then a right turn onto +x at z = 20.
  PathFollower* f = MakeFollower(MakePath({{0, 0, -20}, {0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {40, 0, 20}}), 1,
                                 PathFollower::Type::CURVED, 8, 4);
  f->StartMove();
  f->transform->SetPosition({0, 0, 16});
  const WayCorridor way = WayCorridor::Ahead(*f, 8.55f, 1.4f, 2.25f);
  const struct {
    const char* what;
    std::array<Vector2, 4> car;
    bool onTheWay;
  } CASES[] = {
      {"just ahead of its nose", Car(0, 20, false), true},
      {"on the road it turns into", Car(9, 20, true), true},
      {"past the bend, straight ahead of its nose", Car(-1, 24, true), false},
      {"waiting beside the bend, in the other lane", Car(8, 25, true), false},
  };
  for (const auto& c : CASES) EXPECT_EQ(way.Touches(c.car), c.onTheWay) << c.what;
}

TEST_F(WayCorridorTest, StraightRoadKeepsToItsLane) {
  PathFollower* f = MakeFollower(MakePath({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}}), 0);
  f->StartMove();
  const WayCorridor way = WayCorridor::Ahead(*f, 8.55f, 1.4f, 2.25f);
  EXPECT_TRUE(way.Touches(Car(0, 8, false)));
  EXPECT_TRUE(way.Touches(Car(2, 8, false))) << "half in our lane";
  EXPECT_FALSE(way.Touches(Car(4, 8, false))) << "in the other lane";
  EXPECT_FALSE(way.Touches(Car(0, 20, false))) << "beyond the sensor";
}

}  // namespace
}  // namespace pv::test
