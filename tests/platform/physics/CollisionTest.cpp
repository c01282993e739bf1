// Solid pairs: impacts, resting contact, bodies made of child colliders, kinematic motion and time.
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace pv::test {
namespace {

class CollisionTest : public PhysicsFixture {};

TEST_F(CollisionTest, HittingAWallIsOneEnterWithTheImpactSpeed) {
  GameObject* wall = Make("Wall", {5, 0, 0});
  Box(wall, {1, 4, 4});
  EventLog* wallLog = Log(wall);
  GameObject* box = Make("Box", {0, 0, 0});
  Box(box, {1, 1, 1});
  Rigidbody* body = Body(box, false, 2);
  // Without gravity the box flies straight along x, so the impact speed stays near the 10 it
  // starts with.
  body->useGravity = false;
  body->SetVelocity({10, 0, 0});
  EventLog* boxLog = Log(box);

  Steps(60);
  // A fatal check, because the lines below read the first recorded collision.
  ASSERT_EQ(boxLog->Count("CEnter(Wall)"), 1);
  EXPECT_EQ(wallLog->Count("CEnter(Box)"), 1);
  const Collision& hit = boxLog->collisions.front();
  EXPECT_EQ(hit.collider, wall->GetComponent<BoxCollider>());
  // The wall has a collider but no body, so the box's side of the event carries a null rigidbody,
  // while the wall's side names the box's.
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Each side sees its own velocity minus the other's: 10 - 0 for the box here, and 0 - 10 for the
  // wall below.
  EXPECT_NEAR(hit.relativeVelocity.x, 10.0f, 0.5f);
  EXPECT_NEAR(glm::length(hit.relativeVelocity), 10.0f, 0.5f);
  ASSERT_FALSE(hit.contacts.empty());
  for (const ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f) << "points from the wall towards the box";
    // The wall is 1 wide and centred at x = 5, so its near face is at 4.5. The box, half a metre
    // from centre to face, therefore stops near x = 4.
    EXPECT_NEAR(p.point.x, 4.5f, 0.1f);
  }
  const Collision& wallHit = wallLog->collisions.front();
  EXPECT_EQ(wallHit.rigidbody, body);
  EXPECT_NEAR(wallHit.relativeVelocity.x, -10.0f, 0.5f);
  EXPECT_NEAR(wallHit.contacts.front().normal.x, 1.0f, 1e-3f);
  // The wall stopped it.
  EXPECT_LT(box->transform->Position().x, 4.0f + 0.05f);
  EXPECT_LT(body->Velocity().x, 0.5f);
}

TEST_F(CollisionTest, DroppedBoxComesToRestOnTheGround) {
  Ground();
  GameObject* box = Make("Box", {0, 5, 0});
  // The tilt makes the box land on a corner and topple, which tests settling and not just a flat
  // landing.
  box->transform->SetEulerAngles({10, 30, 5});
  Box(box, {1, 1, 1});
  Rigidbody* body = Body(box, false);
  EventLog* log = Log(box);

  Steps(400);
  EXPECT_NEAR(box->transform->Position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_GE(log->Count("CEnter(Ground)"), 1);
  // A bounce may add enter and exit pairs, so the counts are not fixed. One enter more than exits
  // means that contact holds.
  EXPECT_EQ(log->Count("CExit(Ground)") + 1, log->Count("CEnter(Ground)")) << "still touching at the end";
  // Resting on a face: the box's up is one of its axes.
  const Vector3 up = box->transform->Up(), right = box->transform->Right(), fwd = box->transform->Forward();
  // The box may settle on any of its faces, so the test takes whichever axis is most nearly
  // vertical, pointing up or down.
  const float best = std::max({std::abs(up.y), std::abs(right.y), std::abs(fwd.y)});
  EXPECT_NEAR(best, 1.0f, 1e-3f);
}

TEST_F(CollisionTest, ChildCollidersMakeOneCompoundBody) {
  Ground();
  // A dumbbell: two 1 m cubes 3 m apart under one body.
  GameObject* dumbbell = Make("Dumbbell", {0, 3, 0});
  Rigidbody* body = Body(dumbbell, false, 10);
  EventLog* log = Log(dumbbell);
  // The children get their colliders after the body exists on the parent, and the body still has
  // to gather both of them.
  for (float x : {-1.5f, 1.5f}) {
    GameObject* end = GameObject::Create(x < 0 ? "Left" : "Right", dumbbell->transform);
    end->transform->SetLocalPosition({x, 0, 0});
    Box(end, {1, 1, 1});
  }
  Steps(300);
  // The cubes are centred at the height of the parent, so it rests half a cube above the ground.
  EXPECT_NEAR(dumbbell->transform->Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(dumbbell->transform->Position().x, 0.0f, 0.05f);
  EXPECT_EQ(body->Colliders().size(), 2u);
  // Each end reports its own collision to the body's object.
  EXPECT_GE(log->Count("CEnter(Ground)"), 2);
  ASSERT_FALSE(log->collisions.empty());
  // The event arrives at the parent, and thisCollider tells which child was touched.
  const std::string first = log->collisions.front().thisCollider->gameObject->name;
  EXPECT_TRUE(first == "Left" || first == "Right");
}

TEST_F(CollisionTest, KinematicMovePositionPushesADynamicBody) {
  Ground();
  GameObject* pusher = Make("Pusher", {-2, 0.5f, 0});
  Box(pusher, {1, 1, 1});
  Rigidbody* kinematic = Body(pusher, true);
  GameObject* box = Make("Box", {0, 0.5f, 0});
  Box(box, {1, 1, 1});
  Body(box, false);
  EventLog* log = Log(box);

  // Each step of 0.02 s moves the target 0.04 m, and 100 steps take it from -2 to 2. The pusher's
  // front face ends at 2.5, so the box's centre has to be beyond that.
  for (int i = 1; i <= 100; ++i) {
    kinematic->MovePosition({-2 + 0.04f * i, 0.5f, 0});  // 2 m/s
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform->Position().x, 2.0f, 1e-4f) << "the Transform follows the move";
  EXPECT_GT(box->transform->Position().x, 2.5f) << "pushed ahead of the pusher";
  EXPECT_GE(log->Count("CEnter(Pusher)"), 1);
  // No velocity was ever set; it has to follow from the moves.
  EXPECT_NEAR(glm::length(kinematic->Velocity()), 2.0f, 0.05f);
}

TEST_F(CollisionTest, NothingMovesAtTimeScaleZero) {
  Ground();
  GameObject* box = Make("Box", {0, 5, 0});
  Box(box, {1, 1, 1});
  Body(box, false);
  engine.TimeData().timeScale = 0;
  Steps(50);
  // At scale zero the frames go by without a single physics step. The later count of exactly 10
  // shows that the paused time is not made up afterwards.
  EXPECT_EQ(world.StepCount(), 0);
  EXPECT_EQ(box->transform->Position().y, 5.0f);
  engine.TimeData().timeScale = 1;
  Steps(10);
  EXPECT_EQ(world.StepCount(), 10);
  EXPECT_LT(box->transform->Position().y, 5.0f);
}

TEST_F(CollisionTest, SettingADynamicBodysTransformTeleportsIt) {
  GameObject* box = Make("Box", {0, 0, 0});
  Box(box, {1, 1, 1});
  Rigidbody* body = Body(box, false);
  body->useGravity = false;
  body->SetVelocity({1, 0, 0});
  Steps(10);
  // 10 steps of 0.02 s at 1 m/s make 0.2 m.
  EXPECT_NEAR(box->transform->Position().x, 0.2f, 1e-3f);
  box->transform->SetPosition({50, 0, 0});
  Steps(1);
  // The new position is taken over before the step, which then adds its usual 0.02 m.
  EXPECT_NEAR(box->transform->Position().x, 50.02f, 1e-3f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(CollisionTest, FieldChangesApplyAtTheNextStep) {
  GameObject* box = Make("Box", {0, 10, 0});
  Box(box, {1, 1, 1});
  Rigidbody* body = Body(box, false);
  Steps(10);
  const float fallen = box->transform->Position().y;
  EXPECT_LT(fallen, 10.0f);
  body->isKinematic = true;
  Steps(10);
  // An exact comparison, since a kinematic body that nobody moves must not drift at all.
  EXPECT_EQ(box->transform->Position().y, fallen);
  body->isKinematic = false;
  body->useGravity = false;
  Steps(10);
  // With gravity off the body stays where it was, so the speed gained in the first fall must not
  // come back when it turns dynamic again.
  EXPECT_EQ(box->transform->Position().y, fallen);
  body->useGravity = true;
  Steps(5);
  EXPECT_LT(box->transform->Position().y, fallen);
}

TEST_F(CollisionTest, ForceModesOnATwoKilogramBody) {
  using Mode = Rigidbody::ForceMode;
  struct Case {
    const char* name;
    Mode mode;
    float amount;
    bool beforeFirstStep;
    float velocityAfterOneStep;
  };
  // With a mass of 2 kg, 100 N over 0.02 s gives 100 / 2 * 0.02 = 1 m/s, and an impulse of 10
  // gives 10 / 2 = 5. Acceleration and velocity change ignore the mass: 50 * 0.02 = 1, and 10
  // stays 10.
  const Case cases[] = {
      {"force 100 N for 0.02 s", Mode::FORCE, 100, false, 1},
      {"acceleration 50 m/s2 for 0.02 s", Mode::ACCELERATION, 50, false, 1},
      {"impulse 10 N s", Mode::IMPULSE, 10, false, 5},
      {"velocity change 10 m/s", Mode::VELOCITY_CHANGE, 10, false, 10},
      {"impulse before the body joined", Mode::IMPULSE, 10, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    fresh.AddModule<PhysicsWorld>();
    GameObject* box = Make("Box", {0, 0, 0});
    Box(box, {1, 1, 1});
    Rigidbody* body = Body(box, false, 2);
    body->useGravity = false;
    // One tick puts the body into the physics world. The last case skips it, so its impulse has to
    // be kept until the body joins.
    if (!c.beforeFirstStep) fresh.Tick(0.02f);
    body->AddForce({c.amount, 0, 0}, c.mode);
    fresh.Tick(0.02f);
    EXPECT_NEAR(body->Velocity().x, c.velocityAfterOneStep, 1e-3f);
  }
}

// Impulses given before the first step (in Start, say) act as they do on a body in the world: with
// the mass set after AddComponent and the inertia of its colliders.
TEST_F(CollisionTest, ImpulsesBeforeTheBodyJoinedActAsAfter) {
  // Index 0 holds the run with impulses given before the first step, index 1 the run where the
  // body had already joined.
  Vector3 velocity[2], spin[2];
  for (int joinedFirst = 0; joinedFirst < 2; ++joinedFirst) {
    SCOPED_TRACE(joinedFirst ? "after a step" : "before the first step");
    Engine fresh;
    fresh.AddModule<PhysicsWorld>();
    GameObject* box = Make("Box", {0, 0, 0});
    Box(box, {1, 1, 1});
    Rigidbody* body = Body(box, false, 2);
    body->useGravity = false;
    if (joinedFirst) fresh.Tick(0.02f);
    body->AddTorque({0, 1, 0}, Rigidbody::ForceMode::IMPULSE);
    // Pushing with -2 along z at 0.5 along x adds a turning impulse of 1 about y to the 1 given
    // above, so the two add up and do not cancel. The push alone sets the speed: -2 / 2 kg = -1
    // m/s.
    body->AddForceAtPosition({0, 0, -2}, {0.5f, 0, 0}, Rigidbody::ForceMode::IMPULSE);
    fresh.Tick(0.02f);
    velocity[joinedFirst] = body->Velocity();
    spin[joinedFirst] = body->AngularVelocity();
  }
  EXPECT_NEAR(velocity[1].z, -1.0f, 1e-3f);
  EXPECT_GT(spin[1].y, 1.0f);
  EXPECT_NEAR(glm::length(velocity[0] - velocity[1]), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(spin[0] - spin[1]), 0.0f, 1e-4f);
}

TEST_F(CollisionTest, ABodyAddedLaterTakesOverItsCollidersAndSurvivesADisable) {
  Ground();
  GameObject* crate = Make("Crate", {0, 5, 0});
  BoxCollider* box = Box(crate, {1, 1, 1});
  Steps(5);
  // A collider without a body is static, which is why the crate hangs in the air until a Rigidbody
  // is added.
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  EXPECT_EQ(crate->transform->Position().y, 5.0f) << "a static collider stays put";

  Rigidbody* body = Body(crate, false);
  Steps(5);
  EXPECT_EQ(box->AttachedRigidbody(), body);
  const float falling = crate->transform->Position().y;
  EXPECT_LT(falling, 5.0f);

  // Remembered to check that disabling keeps the same Bullet object, so that a pointer held
  // elsewhere stays valid.
  btRigidBody* bullet = body->Body();
  body->SetEnabled(false);
  Steps(5);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  // While the body is disabled its collider goes back to being static, so the crate stops in
  // mid-air.
  EXPECT_EQ(crate->transform->Position().y, falling);
  EXPECT_EQ(body->Body(), bullet) << "kept for whoever holds it";
  // Still found by rays as a static collider.
  auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box);

  body->SetEnabled(true);
  Steps(200);
  EXPECT_EQ(box->AttachedRigidbody(), body);
  EXPECT_NEAR(crate->transform->Position().y, 0.5f, 0.03f);
}

// The physics world moves the body's frame to a new centre of mass only at the next step; until
// then Position() must still be the object's, not shifted by the change.
TEST_F(CollisionTest, PositionIsTheObjectsWhileANewCentreOfMassWaitsForTheStep) {
  GameObject* box = Make("Box", {1, 2, 3});
  Box(box, {1, 1, 1});
  Rigidbody* body = Body(box, false);
  body->useGravity = false;
  // The body has to be in the world first, or there would be no frame for the change to wait on.
  Steps(1);
  body->centerOfMass = {0, -0.5f, 0.25f};
  EXPECT_NEAR(glm::length(body->Position() - Vector3(1, 2, 3)), 0.0f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(glm::length(body->Position() - Vector3(1, 2, 3)), 0.0f, 1e-5f);
  // The centre of mass is the position plus the local offset, as the box is not rotated: 2 - 0.5 =
  // 1.5 and 3 + 0.25 = 3.25.
  EXPECT_NEAR(glm::length(body->WorldCenterOfMass() - Vector3(1, 1.5f, 3.25f)), 0.0f, 1e-5f);
}

TEST_F(CollisionTest, DragSlowsAsDocumented) {
  GameObject* box = Make("Box", {0, 0, 0});
  Box(box, {1, 1, 1});
  Rigidbody* body = Body(box, false);
  body->useGravity = false;
  body->drag = 1;
  body->SetVelocity({10, 0, 0});
  Steps(50);  // one second: (1 - 0.02)^50
  // Each step keeps 1 - 1 * 0.02 = 0.98 of the speed, so 10 m/s falls to about 3.64 after 50
  // steps.
  EXPECT_NEAR(body->Velocity().x, 10.0f * std::pow(0.98f, 50.0f), 0.05f);
}

}  // namespace
}  // namespace pv::test
