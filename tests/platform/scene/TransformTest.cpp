#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace pv {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, YawTurnsForwardTowardsRight) {
  Engine engine;
  Transform* t = GameObject::Create("T")->transform;
  t->SetEulerAngles({0, 90, 0});
  ExpectNear(t->Forward(), {1, 0, 0});
  ExpectNear(t->Right(), {0, 0, -1});
  ExpectNear(t->EulerAngles(), {0, 90, 0});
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
  ExpectNear(child->transform->Position(), {12, 0, 0});
  ExpectNear(child->transform->Forward(), {1, 0, 0});
  ExpectNear(parent->transform->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent->transform->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->transform->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(parent->transform->TransformVector({0, 0, 1}), {2, 0, 0});

  child->transform->SetPosition({10, 5, 0});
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
  ExpectNear(t->Forward(), math::Normalized(Vector3{0, 10, 0.0001f}), 1e-3f);
}

TEST(TransformTest, SignedAngleFollowsYawSign) {
  EXPECT_NEAR(math::SignedAngle(math::FORWARD, math::RIGHT, math::UP), 90, 1e-3);
  EXPECT_NEAR(math::SignedAngle(math::FORWARD, -math::RIGHT, math::UP), -90, 1e-3);
  EXPECT_NEAR(math::DeltaAngle(350, 10), 20, 1e-4);
}

}  // namespace
}  // namespace pv
