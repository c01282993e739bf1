/*
 * Checks the poses of transforms: rotation conventions, parent and child spaces, reparenting and
 * the caching of world matrices. The simple tests compare with values worked out by hand. The
 * cache tests compare with FreshWorld, which multiplies the local fields up the chain, and
 * ExpectFresh holds a transform's answers against that result. Tests that create objects construct
 * an Engine first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace pv {
namespace {

// Compares number by number, also for Euler angles, so an equal rotation written differently
// fails: 200 does not match -160.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, YawTurnsForwardTowardsRight) {
  Engine engine;
  Transform* t = GameObject::Create("T")->transform;
  // A yaw of 90 takes forward from +z to +x and right from +x to -z, which fixes the sign of
  // positive yaw.
  t->SetEulerAngles({0, 90, 0});
  ExpectNear(t->Forward(), {1, 0, 0});
  ExpectNear(t->Right(), {0, 0, -1});
  ExpectNear(t->EulerAngles(), {0, 90, 0});
  // Uses all three axes at once, so reading the angles back in a different axis order than they
  // were set would show.
  t->SetEulerAngles({30, 200, 10});
  ExpectNear(t->EulerAngles(), {30, 200, 10});
}

TEST(TransformTest, ChildPoseFollowsParent) {
  Engine engine;
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform);
  parent->transform->SetPosition({10, 0, 0});
  parent->transform->SetEulerAngles({0, 90, 0});
  parent->transform->SetLocalScale({2, 2, 2});
  child->transform->SetLocalPosition({0, 0, 1});
  // The parent scales {0, 0, 1} to {0, 0, 2}, the yaw turns that to {2, 0, 0}, and its position
  // adds 10 to x, giving {12, 0, 0}.
  ExpectNear(child->transform->Position(), {12, 0, 0});
  ExpectNear(child->transform->Forward(), {1, 0, 0});
  ExpectNear(parent->transform->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A direction is only rotated and keeps its length. TransformVector below also applies the
  // scale, so the same input gives length 2. Neither adds the parent's position.
  ExpectNear(parent->transform->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->transform->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(parent->transform->TransformVector({0, 0, 1}), {2, 0, 0});

  child->transform->SetPosition({10, 5, 0});
  // The world offset from the parent is {0, 5, 0}; the yaw leaves y alone and the scale of 2
  // halves it to 2.5. After the parent moves to the origin, the same local value gives y = 5
  // again.
  ExpectNear(child->transform->LocalPosition(), {0, 2.5f, 0});
  parent->transform->SetPosition({0, 0, 0});
  ExpectNear(child->transform->Position(), {0, 5, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPoseUnlessAsked) {
  Engine engine;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform->SetPosition({5, 0, 0});
  b->transform->SetPosition({1, 2, 3});
  // By default the world pose stays and the local one is recomputed: {1, 2, 3} minus {5, 0, 0} is
  // {-4, 2, 3}. With false, further down, the local pose stays and becomes the world pose at the
  // root.
  b->transform->SetParent(a->transform);
  ExpectNear(b->transform->Position(), {1, 2, 3});
  ExpectNear(b->transform->LocalPosition(), {-4, 2, 3});
  b->transform->SetParent(nullptr, false);
  ExpectNear(b->transform->Position(), {-4, 2, 3});
  a->transform->SetParent(a->transform);  // a cycle is refused
  EXPECT_EQ(a->transform->Parent(), nullptr);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  Transform* t = GameObject::Create("T")->transform;
  t->SetPosition({1, 0, 1});
  t->LookAt(Vector3{1, 0, -9});
  ExpectNear(t->Forward(), {0, 0, -1});
  ExpectNear(t->Up(), {0, 1, 0});
  t->LookAt(Vector3{1, 10, 1.0001f});  // straight up: still a valid rotation
  // The offset to the target is almost parallel to world up, where a sideways axis built from the
  // two has hardly any length. The tolerance here is ten times the default.
  ExpectNear(t->Forward(), math::Normalized(Vector3{0, 10, 0.0001f}), 1e-3f);
}

TEST(TransformTest, SignedAngleFollowsYawSign) {
  // Positive is the turn from forward to right about up, the same sense as a positive yaw.
  EXPECT_NEAR(math::SignedAngle(math::FORWARD, math::RIGHT, math::UP), 90, 1e-3);
  EXPECT_NEAR(math::SignedAngle(math::FORWARD, -math::RIGHT, math::UP), -90, 1e-3);
  // The difference takes the short way across 360: 10 - 350 is -340, and adding 360 gives 20.
  EXPECT_NEAR(math::DeltaAngle(350, 10), 20, 1e-4);
}

// The world matrix from the local fields up the chain, built afresh: what a cache must match.
Matrix4 FreshWorld(const Transform& t) {
  // Read from the right: scale, then rotate, then translate. Another order would let the scale or
  // rotation act on the position.
  Matrix4 local = glm::translate(Matrix4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                  glm::scale(Matrix4(1), t.LocalScale());
  return t.Parent() ? FreshWorld(*t.Parent()) * local : local;
}

// Checks one transform's matrices and the values read through them against a fresh computation;
// who names the transform in failure messages.
void ExpectFresh(const Transform& t, const char* who) {
  SCOPED_TRACE(who);
  const Matrix4 fresh = FreshWorld(t);
  const Matrix4& world = t.LocalToWorldMatrix();
  // The inverse is tested by its effect: multiplied by the fresh matrix it must give the identity,
  // so no second inverse is computed here.
  const Matrix4 shouldBeIdentity = t.WorldToLocalMatrix() * fresh;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      EXPECT_NEAR(world[c][r], fresh[c][r], 1e-4f) << "world matrix, column " << c << " row " << r;
      EXPECT_NEAR(shouldBeIdentity[c][r], c == r ? 1 : 0, 1e-4f) << "inverse, column " << c << " row " << r;
    }
  ExpectNear(t.Position(), Vector3(fresh[3]));
  // Column 2 is the world image of the local z axis, and normalizing removes its scale. Under a
  // parent scale that differs per axis, a tilted child's column can point away from the plain
  // product of rotations. In the case with such a scale the child turns only about z, so the two
  // agree; keep that in mind when adding cases.
  ExpectNear(t.Rotation() * math::FORWARD, glm::normalize(Vector3(fresh[2])));
  ExpectNear(t.InverseTransformPoint(Vector3(fresh * Vector4(1, 2, 3, 1))), {1, 2, 3});
}

TEST(TransformTest, CachedMatricesFollowEveryKindOfChange) {
  // A chain root -> parent -> child -> grandchild and a second root to move things under. Every
  // cache (matrices, inverses, world rotations) is read before each change, so a change that fails
  // to reach one leaves it stale.
  struct Case {
    const char* name;
    // Gets the transforms a case may alter. The grandchild is not passed, only checked, as it must
    // follow changes made above it.
    std::function<void(Transform& root, Transform& parent, Transform& child, Transform& other)> change;
  };
  const Case cases[] = {
      {"the parent's local position",
       [](auto&, auto& p, auto&, auto&) {
         p.SetLocalPosition({1, -2, 7});
       }},
      {"the parent's local rotation",
       [](auto&, auto& p, auto&, auto&) {
         p.SetLocalEulerAngles({10, 80, -5});
       }},
      {"the parent's local scale",
       [](auto&, auto& p, auto&, auto&) {
         p.SetLocalScale({2, 0.5f, 3});
       }},
      {"the root, two levels up",
       [](auto& r, auto&, auto&, auto&) {
         r.SetPositionAndRotation({-3, 1, 4}, math::Euler(0, -120, 30));
       }},
      {"the child's own world pose",
       [](auto&, auto&, auto& c, auto&) {
         c.SetPositionAndRotation({9, 9, 9}, math::Euler(45, 0, 0));
       }},
      {"the child moved under another root, world pose kept",
       [](auto&, auto&, auto& c, auto& o) { c.SetParent(&o); }},
      {"the child moved under another root, local pose kept",
       [](auto&, auto&, auto& c, auto& o) { c.SetParent(&o, false); }},
      {"the child moved to the scene root",
       [](auto&, auto&, auto& c, auto&) { c.SetParent(nullptr, false); }},
      {"the parent turned in world space",
       [](auto&, auto& p, auto&, auto&) {
         p.Rotate({0, 33, 0}, true);
       }},
      // What the physics does after a step: a world pose written, then its change flag cleared.
      {"two physics writes",
       [](auto& r, auto&, auto&, auto&) {
         // Nothing is read between the two writes, and the flag is cleared after the first. The
         // second pose must still reach the descendants, whose caches have not been rebuilt since.
         r.SetPositionAndRotation({5, 0, 5}, math::Euler(0, 10, 0));
         r.hasChanged = false;
         r.SetPositionAndRotation({6, 0, 5}, math::Euler(0, 20, 0));
         r.hasChanged = false;
       }},
      {"a physics write, then the parent's",
       [](auto& r, auto& p, auto&, auto&) {
         // The root's write has already made the parent's caches stale when the parent itself
         // moves; that second change must not get lost.
         r.SetPositionAndRotation({5, 1, 5}, math::Euler(0, 10, 0));
         r.hasChanged = false;
         p.SetLocalPosition({0, 3, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine and hierarchy for each case, so no change carries over into the next.
    Engine engine;
    Transform& root = *GameObject::Create("Root")->transform;
    Transform& parent = *GameObject::Create("Parent", &root)->transform;
    Transform& child = *GameObject::Create("Child", &parent)->transform;
    Transform& grandchild = *GameObject::Create("Grandchild", &child)->transform;
    Transform& other = *GameObject::Create("Other")->transform;
    // The chain starts with offsets, turns and a scale other than the defaults, so a level left
    // out of the product changes the result.
    root.SetPositionAndRotation({2, 0, -1}, math::Euler(0, 30, 0));
    parent.SetLocalPosition({0, 1, 2});
    parent.SetLocalScale({1.5f, 1.5f, 1.5f});
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({0, 0, 20});
    grandchild.SetLocalPosition({0, 0, 1});
    other.SetPositionAndRotation({-10, 0, 0}, math::Euler(0, 90, 0));
    other.SetLocalScale({2, 2, 2});
    for (Transform* t : {&root, &parent, &child, &grandchild, &other})
      ExpectFresh(*t, t->gameObject->name.c_str());

    c.change(root, parent, child, other);
    // The deepest first, so that nothing above is brought up to date on the way.
    for (Transform* t : {&grandchild, &child, &parent, &root, &other})
      ExpectFresh(*t, t->gameObject->name.c_str());
  }
}

TEST(TransformTest, AChangeAfterAPhysicsWriteIsFlaggedForThePhysics) {
  // The physics writes a body's pose and clears the flag; the pose is not read again before the
  // game moves the object: the physics must still hear of that move, and of the child's.
  Engine engine;
  Transform& body = *GameObject::Create("Body")->transform;
  Transform& part = *GameObject::Create("Part", &body)->transform;
  body.SetPositionAndRotation({1, 0, 0}, math::Identity());
  // Both flags start cleared, so only the move on the next line can set them.
  body.hasChanged = part.hasChanged = false;
  body.SetLocalPosition({2, 0, 0});
  EXPECT_TRUE(body.hasChanged);
  EXPECT_TRUE(part.hasChanged);
  ExpectFresh(part, "part");
}

}  // namespace
}  // namespace pv
