// The forecast of a traffic car follows its path at its pace and keeps near where the car itself
// goes, corners and the nose's lag included.
#include <gtest/gtest.h>

#include "../traffic/TrafficFixture.h"
#include "autopilot/TrafficForecast.h"

namespace pv::test {
namespace {

class TrafficForecastTest : public TrafficFixture {};

TEST_F(TrafficForecastTest, PosesKeepNearTheCarThroughARightAngle) {
  // 30 m north, then east: the corner a town loop rounds.
  PathController* path = MakePath({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {10, 0, 30}, {20, 0, 30}});
  PathFollower* car = MakeFollower(path, 0, PathFollower::Type::CURVED, 6, 4);
  car->StartMove();
  Seconds(2);  // on its way, 12 m up the first leg
  const auto poses = TrafficForecast::Along(*car, 6, 4, 0.25f);
  ASSERT_EQ(poses.size(), 17u);
  EXPECT_FLOAT_EQ(poses[0].time, 0);
  EXPECT_LT(math::Magnitude(poses[0].position - car->transform->Position()), 1e-4f);
  // Along the path at its pace.
  EXPECT_NEAR(math::Magnitude(poses[4].position - poses[0].position), 6, 0.01f);
  // The car itself, 2 s and 4 s on, rounds the corner a little inside the polyline: within a
  // car length of the forecast.
  Seconds(2);
  EXPECT_LT(math::Magnitude(poses[8].position - car->transform->Position()), 3.0f);
  Seconds(2);
  EXPECT_LT(math::Magnitude(poses[16].position - car->transform->Position()), 4.0f);
  // After the corner the nose turns east, later than the line does.
  const Vector3 late = poses.back().forward;
  EXPECT_GT(late.x, 0.5f);
  for (const auto& pose : poses) EXPECT_NEAR(math::Magnitude(pose.forward), 1, 1e-4f);
}

TEST_F(TrafficForecastTest, AStandingForecastStaysPut) {
  PathController* path = MakePath({{0, 0, 0}, {0, 0, 10}});
  PathFollower* car = MakeFollower(path, 0);
  car->StartMove();
  const auto poses = TrafficForecast::Along(*car, 0, 4, 0.5f);
  ASSERT_EQ(poses.size(), 1u);
}

}  // namespace
}  // namespace pv::test
