// Ray casts, line casts, bounds and the wheel-ray caster.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/VehicleRaycaster.h"

namespace pv::test {
namespace {

using QTI = Physics::QueryTriggerInteraction;

// Along +z from (0, 1, 0): a trigger zone at z 4..6, a wall on layer 8 at z 9..11, a far box at
// z 29..31, an "Ignore Raycast" box at z 1.5..2.5, and the ground below.
class QueryTest : public PhysicsFixture {
 protected:
  QueryTest() {
    Ground();
    Box(Make("Zone", {0, 1, 5}), {2, 2, 2}, true);
    GameObject* wall = Make("Wall", {0, 1, 10});
    wall->layer = 8;
    Box(wall, {2, 2, 2});
    Box(Make("Far", {0, 1, 30}), {2, 2, 2});
    GameObject* hidden = Make("Hidden", {0, 1, 2});
    hidden->layer = Layers::IGNORE_RAYCAST;
    Box(hidden, {1, 1, 1});
  }
  // Folds a miss into "none", so one string comparison checks both whether something was hit and
  // what it was.
  static std::string Name(const std::optional<RaycastHit>& hit) {
    return hit ? hit->collider->gameObject->name : "none";
  }
};

TEST_F(QueryTest, RaycastHonoursMaskDistanceAndTriggers) {
  const Vector3 origin{0, 1, 0}, forward{0, 0, 1};
  // Clears only bit 8 from the default layers, so the Ignore Raycast box stays excluded and the
  // ray reaches "Far" rather than "Hidden".
  const LayerMask notWall(~(1u << 8) & Physics::DEFAULT_RAYCAST_LAYERS.value);
  struct Case {
    const char* name;
    float maxDistance;
    LayerMask mask;
    QTI triggers;
    const char* expected;
    float distance;
  };
  // The limits 8.9 and 9.1 bracket the wall's front face at z 9. The distance in the rows that
  // expect "none" is never read, as the loop moves on after a miss.
  const Case cases[] = {
      {"triggers count by default", 100, Physics::DEFAULT_RAYCAST_LAYERS, QTI::USE_GLOBAL, "Zone", 4},
      {"triggers skipped", 100, Physics::DEFAULT_RAYCAST_LAYERS, QTI::IGNORE, "Wall", 9},
      {"wall's layer masked out", 100, notWall, QTI::IGNORE, "Far", 29},
      {"too short", 8.9f, Physics::DEFAULT_RAYCAST_LAYERS, QTI::IGNORE, "none", 0},
      {"just long enough", 9.1f, Physics::DEFAULT_RAYCAST_LAYERS, QTI::IGNORE, "Wall", 9},
      {"every layer sees Ignore Raycast", 100, LayerMask::All(), QTI::IGNORE, "Hidden", 1.5f},
      {"nothing in an empty mask", 100, LayerMask::None(), QTI::COLLIDE, "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = Physics::Raycast(origin, forward, c.maxDistance, c.mask, c.triggers);
    // An assertion, not an expectation: on a mismatch the test returns here, before a hit is
    // dereferenced that may not exist.
    ASSERT_EQ(Name(hit), c.expected);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at z 0 along a unit +z, so the hit's z equals its distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit->transform, hit->collider->transform);
  }
  // Comes after the table because its first row needs the global setting still on. With it off, a
  // plain call passes through the zone to the wall, while an explicit COLLIDE overrides the
  // setting and still reports the zone.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Name(Physics::Raycast(origin, forward)), "Wall");
  EXPECT_EQ(Name(Physics::Raycast(origin, forward, 100, Physics::DEFAULT_RAYCAST_LAYERS, QTI::COLLIDE)),
            "Zone");
}

TEST_F(QueryTest, RaysDownFindTheGroundAndOddRaysFindNothing) {
  auto hit = Physics::Raycast({3, 2, -7}, {0, -5, 0});  // direction need not be unit length
  ASSERT_EQ(Name(hit), "Ground");
  // Distance is in world units, not multiples of the direction: from y 2 to the ground at y 0 is
  // 2, though the direction has length 5.
  EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(Name(Physics::Raycast({0, 2, 0}, {0, 0, 0})), "none");
  EXPECT_EQ(Name(Physics::Raycast({0, 2, 0}, {0, -1, 0}, -1)), "none");
  EXPECT_EQ(Name(Physics::Raycast({0, 2, 0}, {0, 1, 0})), "none");
  // An infinite length needs care, because multiplying the direction's zero components by infinity
  // gives NaN; the ground must still be found.
  EXPECT_EQ(Name(Physics::Raycast({0, 2, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity())), "Ground");
}

TEST_F(QueryTest, ARayStartingInsideAColliderDoesNotHitIt) {
  // From inside the wall (a box) and inside a body's part (Bullet's general test).
  EXPECT_EQ(Name(Physics::Raycast({0, 1, 10}, {0, 0, 1}, 100, LayerMask::All(), QTI::IGNORE)), "Far");
  // The capsule sits on a child without a Rigidbody of its own, so it becomes a part of the car's
  // body. With its default size it spans z 39..41, and the first ray below starts at its centre.
  GameObject* car = Make("Car", {0, 1, 40});
  Body(car, true);
  GameObject* part = GameObject::Create("Part", car->transform);
  part->AddComponent<CapsuleCollider>()->direction = CapsuleCollider::Direction::Z_AXIS;
  EXPECT_EQ(Name(Physics::Raycast({0, 1, 40}, {0, 0, -1}, 100, LayerMask::All(), QTI::IGNORE)), "Far");
  // The control for the line above: from outside, the same part is hit, so the earlier miss comes
  // from the starting point and not from an absent collider.
  EXPECT_EQ(Name(Physics::Raycast({0, 1, 45}, {0, 0, -1}, 100, LayerMask::All(), QTI::IGNORE)), "Part");
}

TEST_F(QueryTest, SpheresAreHitOnTheirSurface) {
  GameObject* ball = Make("Ball", {5, 1, 20});
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  auto hit = Physics::Raycast({5, 1, 0}, {0, 0, 1});
  ASSERT_EQ(Name(hit), "Ball");
  EXPECT_NEAR(hit->distance, 19.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  // Off-centre: the normal leans towards the side that was hit.
  auto side = Physics::Raycast({5.3f, 1, 0}, {0, 0, 1});
  ASSERT_EQ(Name(side), "Ball");
  EXPECT_NEAR(side->distance, 20.0f - 0.4f, 1e-4f);
  EXPECT_NEAR(side->normal.x, 0.6f, 1e-4f);
  EXPECT_EQ(Name(Physics::Raycast({5.6f, 1, 0}, {0, 0, 1}, 25, Physics::DEFAULT_RAYCAST_LAYERS, QTI::IGNORE)),
            "none");
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndLinecastStopsAtTheEnd) {
  auto all = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, LayerMask::All());
  std::vector<std::string> names;
  for (const auto& h : all) names.push_back(h.collider->gameObject->name);
  // Comparing whole vectors checks the order and that each object appears once. The ground is
  // absent because the ray runs parallel to it at y 1.
  EXPECT_EQ(names, (std::vector<std::string>{"Hidden", "Zone", "Wall", "Far"}));

  // The end at z 9.5 lies inside the wall, past its face at 9; the next line's end at 8.5 stops
  // short of it.
  EXPECT_EQ(Name(Physics::Linecast({0, 1, 0}, {0, 1, 9.5f}, Physics::DEFAULT_RAYCAST_LAYERS, QTI::IGNORE)),
            "Wall");
  EXPECT_EQ(Name(Physics::Linecast({0, 1, 0}, {0, 1, 8.5f}, Physics::DEFAULT_RAYCAST_LAYERS, QTI::IGNORE)),
            "none");
  EXPECT_EQ(Name(Physics::Linecast({0, 1, 0}, {0, 1, 0})), "none");
}

TEST_F(QueryTest, BodiesAreHitThroughTheirPartsAndCanBeSkipped) {
  GameObject* car = Make("Car", {0, 1, -10});
  car->layer = 9;
  Rigidbody* body = Body(car, false);
  body->useGravity = false;
  GameObject* bonnet = GameObject::Create("Bonnet", car->transform);
  bonnet->transform->SetLocalPosition({0, 0, 1});
  Box(bonnet, {2, 1, 2});
  GameObject* sensor = GameObject::Create("Sensor", car->transform);
  sensor->transform->SetLocalPosition({0, 0, 3});
  Box(sensor, {1, 1, 1}, true);

  // Before any step: queries bring new colliders in first.
  auto hit = Physics::Raycast({0, 1, -20}, {0, 0, 1}, 100, LayerMask::All(), QTI::IGNORE);
  ASSERT_EQ(Name(hit), "Bonnet");
  EXPECT_EQ(hit->rigidbody, body);
  EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);  // the bonnet spans z -10..-8
  // Each part answers to its own layer, not the body's.
  EXPECT_EQ(Name(Physics::Raycast({0, 1, -20}, {0, 0, 1}, 100, LayerMask(1u << 9), QTI::COLLIDE)), "none");
  bonnet->layer = 9;
  // The layer changed after the collider had already been queried, so the collider is refreshed
  // before the next ray relies on the new layer.
  bonnet->GetComponent<BoxCollider>()->Refresh();
  EXPECT_EQ(Name(Physics::Raycast({0, 1, -20}, {0, 0, 1}, 100, LayerMask(1u << 9), QTI::COLLIDE)), "Bonnet");

  // The wheel-ray caster skips its own body and triggers: from above the bonnet it finds the ground.
  VehicleRaycaster caster(world, body);
  btVehicleRaycaster::btVehicleRaycasterResult result;
  void* object = caster.castRay(btVector3(0, 3, -9), btVector3(0, -1, -9), result);
  // Bullet's casters return null for a miss, so this guards the use of LastCollider below.
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(caster.LastCollider()->gameObject->name, "Ground");
  // The ray runs from y 3 to y -1, and the ground at 0 is 3 of those 4 units down. The bonnet's
  // top at y 1.5 would have given 0.375.
  EXPECT_NEAR(result.m_distFraction, 0.75f, 1e-3f);
  EXPECT_NEAR(result.m_hitNormalInWorld.y(), 1.0f, 1e-4f);
  // Through the sensor trigger too.
  caster.castRay(btVector3(0, 3, -7), btVector3(0, -1, -7), result);
  EXPECT_EQ(caster.LastCollider()->gameObject->name, "Ground");
  // Without skipping the body, the bonnet is in the way.
  auto plain = world.Raycast({0, 3, -9}, {0, -1, 0}, 4, LayerMask::All(), QTI::IGNORE);
  EXPECT_EQ(Name(plain), "Bonnet");
}

TEST_F(QueryTest, BoundsAndClosestPoint) {
  GameObject* turned = Make("Turned", {10, 0, 0});
  turned->transform->SetEulerAngles({0, 45, 0});
  BoxCollider* box = Box(turned, {2, 1, 2});
  GameObject* scaled = Make("Scaled", {0, 5, 0});
  scaled->transform->SetLocalScale({1, 3, 2});
  auto* sphere = scaled->AddComponent<SphereCollider>();
  sphere->center = {0, 1, 0};  // scaled: 3 m up
  GameObject* pill = Make("Pill", {0, 0, 20});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->direction = CapsuleCollider::Direction::Z_AXIS;

  const float r2 = std::sqrt(2.0f);
  struct Case {
    const char* name;
    Collider* collider;
    Vector3 center, extents;
  };
  // A half size of 1 by 1 turned by 45 degrees reaches cos 45 + sin 45 = sqrt(2) along x and z.
  // The sphere's radius grows by the largest scale, 0.5 * 3 = 1.5, so it stays round, and its
  // centre lands at 5 + 1 * 3 = 8.
  const Case cases[] = {
      {"turned box", box, {10, 0, 0}, {r2, 0.5f, r2}},
      {"scaled sphere", sphere, {0, 8, 0}, {1.5f, 1.5f, 1.5f}},
      {"capsule along z", capsule, {0, 0, 20}, {0.5f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bounds b = c.collider->Bounds();
    EXPECT_NEAR(glm::length(b.center - c.center), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(b.extents - c.extents), 0.0f, 1e-4f);
    // Inside: the point itself. Outside: clamped onto the box.
    EXPECT_EQ(c.collider->ClosestPointOnBounds(c.center + c.extents * 0.5f), c.center + c.extents * 0.5f);
    // Leaves the bounds upwards in x and downwards in y, so both clamps are exercised. The z
    // offset of 0.25 is within all three cases' extents and must come back unchanged.
    const Vector3 outside = c.center + Vector3(100, -100, 0.25f);
    const Vector3 q = c.collider->ClosestPointOnBounds(outside);
    EXPECT_NEAR(q.x, c.center.x + c.extents.x, 1e-4f);
    EXPECT_NEAR(q.y, c.center.y - c.extents.y, 1e-4f);
    EXPECT_NEAR(q.z, c.center.z + std::min(0.25f, c.extents.z), 1e-4f);
  }
  // Bounds follow the Transform without a step.
  turned->transform->SetPosition({0, 0, 0});
  EXPECT_NEAR(box->Bounds().center.x, 0.0f, 1e-5f);
}

TEST_F(QueryTest, MovedStaticsAreFoundAtTheNewPlaceAfterTheNextStep) {
  GameObject* wall = GameObject::Find("Wall");
  wall->transform->SetPosition({0, 1, 50});
  Steps(1);
  EXPECT_EQ(Name(Physics::Raycast({0, 1, 45}, {0, 0, 1}, 100, LayerMask::All(), QTI::IGNORE)), "Wall");
  // Covers z 7..17, where the wall used to stand, to show that no stale entry is left there; "Far"
  // begins beyond the limit.
  EXPECT_EQ(Name(Physics::Raycast({0, 1, 7}, {0, 0, 1}, 10, LayerMask::All(), QTI::IGNORE)), "none");
  // The scale multiplies the box's depth of 2 to 8, centred on z 50. The ray from z 40 therefore
  // meets the face at 46 after 6 units, where the unscaled wall would have given 9.
  wall->transform->SetLocalScale({1, 1, 4});  // now z 46..54
  Steps(1);
  auto hit = Physics::Raycast({0, 1, 40}, {0, 0, 1}, 100, LayerMask::All(), QTI::IGNORE);
  ASSERT_EQ(Name(hit), "Wall");
  EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
}

}  // namespace
}  // namespace pv::test
