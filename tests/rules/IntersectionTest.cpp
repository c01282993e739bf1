/*
 * Checks how a point around a volume maps to one of four gates and how an entry and exit gate map
 * to a turn. Points are given in the volume's local space and sent through its transform, so
 * position and yaw must cancel out of the result.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "rules/Intersection.h"

namespace pv::test {
namespace {

TEST(IntersectionTest, GateOfEachSideAndTheDiagonal) {
  Engine engine;
  GameObject* v = GameObject::Create("Volume");
  struct Case {
    Vector3 local;
    int gate;
  };
  // The larger of |x| and |z| picks the axis and its sign the side: -z is 0, -x is 1, +z is 2, +x
  // is 3. {4.9, 0, 5} is nearer the z axis, so gate 2.
  const Case cases[] = {
      {{0, 0, 5}, 2},    {{0, 0, -5}, 0},   {{5, 0, 0}, 3},  {{-5, 0, 0}, 1},
      {{4.9f, 0, 5}, 2}, {{5, 0, 4.9f}, 3}, {{1, 3, -2}, 0},  // height does not pick the axis
  };
  for (float yaw : {0.0f, 90.0f, 37.0f}) {
    v->transform->SetPosition({100, 2, -40});
    v->transform->SetEulerAngles({0, yaw, 0});
    for (const Case& c : cases)
      EXPECT_EQ(Intersection::CalculateGateIndex(*v->transform, v->transform->TransformPoint(c.local)),
                c.gate)
          << "yaw " << yaw << " local " << c.local.x << "," << c.local.z;
  }
  // Exact ties (|f| = |r|) belong to the x axis. Only an unrotated volume keeps them exact.
  v->transform->SetEulerAngles({0, 0, 0});
  const Case diagonal[] = {{{5, 0, 5}, 3}, {{-5, 0, 5}, 1}, {{5, 0, -5}, 3}, {{-5, 0, -5}, 1}};
  for (const Case& c : diagonal)
    EXPECT_EQ(Intersection::CalculateGateIndex(*v->transform, v->transform->TransformPoint(c.local)), c.gate)
        << c.local.x << "," << c.local.z;
}

TEST(IntersectionTest, DirectionOfEveryGatePair) {
  using D = Intersection::Direction;
  // Rows: entry gate; columns: exit gate.
  const D table[4][4] = {
      {D::BACK, D::LEFT, D::FORWARD, D::RIGHT},
      {D::RIGHT, D::BACK, D::LEFT, D::FORWARD},
      {D::FORWARD, D::RIGHT, D::BACK, D::LEFT},
      {D::LEFT, D::FORWARD, D::RIGHT, D::BACK},
  };
  // Each entry follows from (x - e + 4) % 4: 0 is BACK, 1 LEFT, 2 FORWARD, 3 RIGHT. Entry 3 with
  // exit 0 gives 1, so LEFT.
  for (int e = 0; e < 4; ++e)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Intersection::DirectionOf(e, x), table[e][x]) << e << "->" << x;
}

}  // namespace
}  // namespace pv::test
