// The character on foot against the world: walls stop it and it slides along them, low kerbs and
// trigger areas do not, and its own capsule never blocks it.
#include <gtest/gtest.h>

#include "cameras/SmoothCamera.h"
#include "freeride/PlayerMove.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {
namespace {

struct Walk {
  Walk() {
    engine.AddModule<PhysicsWorld>();
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    // A camera that stays put, so the stick walks along the world's axes.
    camera = GameObject::Create("FollowCamera")->AddComponent<SmoothCamera>();
    walker = GameObject::Create("Walker");
    auto* body = walker->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = Vector3(0, 0.9f, 0);
    walker->AddComponent<PlayerMove>()->followCamera = camera;
  }
  ~Walk() { Input::SetVirtualAxis(PlayerMove::JOYSTICK, Vector2(0)); }
  // A box of `size` whose bottom stands on the ground at (x, z).
  BoxCollider* Box(float x, float z, Vector3 size, bool trigger = false) {
    GameObject* o = GameObject::Create("Box");
    o->transform->SetPosition(Vector3(x, size.y / 2, z));
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  Vector3 WalkFor(Vector2 stick, float seconds) {
    Input::SetVirtualAxis(PlayerMove::JOYSTICK, stick);
    engine.RunFrames(static_cast<int>(seconds / Time::FIXED_DELTA_TIME), Time::FIXED_DELTA_TIME);
    return walker->transform->Position();
  }
  Engine engine;
  SmoothCamera* camera = nullptr;
  GameObject* walker = nullptr;
};

TEST(WalkTest, WallsStopTheWalkerLowKerbsAndTriggersDoNot) {
  struct Case {
    const char* name;
    Vector3 size;  // of the box 3 m ahead, 0.4 m deep
    bool trigger;
    bool blocks;
  };
  const Case cases[] = {
      {"a house wall", {10, 3, 0.4f}, false, true},
      {"a parked car's flank", {4.4f, 1.4f, 0.4f}, false, true},
      {"a fence rail at the waist", {10, 1.1f, 0.4f}, false, true},
      {"a kerb", {10, 0.2f, 0.4f}, false, false},
      {"a fuel station's area", {10, 3, 0.4f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walk w;
    w.Box(0, 3, c.size, c.trigger);
    const Vector3 end = w.WalkFor(Vector2(0, 1), 3);
    if (c.blocks) {
      // The capsule's radius and the skin short of the wall's face at 2.8.
      EXPECT_NEAR(end.z, 2.8f - 0.3f - WalkCollision::SKIN, 0.03f);
    } else {
      EXPECT_GT(end.z, 5);
    }
    EXPECT_NEAR(end.x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(end.y, 0);
  }
}

TEST(WalkTest, WalkingObliquelyIntoAWallSlidesAlongIt) {
  Walk w;
  w.Box(0, 3, {40, 3, 0.4f});
  const Vector3 atWall = w.WalkFor(glm::normalize(Vector2(1, 1)), 2);
  const Vector3 end = w.WalkFor(glm::normalize(Vector2(1, 1)), 2);
  // Kept off the wall (by a little more than straight on: the flank rays meet it first).
  EXPECT_GT(end.z, 2.3f);
  EXPECT_LT(end.z, 2.5f);
  // Along the wall at the stick's sideways share of the walking speed.
  EXPECT_NEAR(end.x - atWall.x, 2 * 3.0f / std::sqrt(2.0f), 0.2f);
}

TEST(WalkTest, ACornerStopsTheWalkerAndItsOwnCapsuleNeverDoes) {
  Walk w;
  w.Box(0, 3, {10, 3, 0.4f});
  w.Box(2, 0, {0.4f, 3, 10});
  const Vector3 end = w.WalkFor(glm::normalize(Vector2(1, 1)), 3);
  EXPECT_LT(end.z, 2.5f);
  EXPECT_LT(end.x, 1.8f - 0.3f + 0.01f);
  // Back out of the corner, nothing holds it.
  const Vector3 away = w.WalkFor(Vector2(0, -1), 1);
  EXPECT_LT(away.z, end.z - 1.5f);
}

}  // namespace
}  // namespace pv
