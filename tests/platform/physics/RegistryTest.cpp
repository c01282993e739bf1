// Scene files can name the physics components and their fields.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace pv {
namespace {

TEST(PhysicsRegistryTest, EveryTypeAndFieldIsRegistered) {
  // Both tests call this, so either can run alone, and repeated calls in one process must be
  // harmless.
  RegisterPhysicsComponents();
  // The check goes one way: a registered field that is absent from this table goes unnoticed, so
  // add new fields here by hand.
  const std::pair<const char*, std::vector<const char*>> types[] = {
      {"BoxCollider", {"center", "isTrigger", "size"}},
      {"SphereCollider", {"center", "isTrigger", "radius"}},
      {"CapsuleCollider", {"center", "isTrigger", "radius", "height", "direction"}},
      {"GroundCollider", {"center", "isTrigger"}},
      {"Rigidbody", {"mass", "drag", "angularDrag", "isKinematic", "useGravity", "centerOfMass"}},
  };
  for (const auto& [name, fields] : types) {
    SCOPED_TRACE(name);
    const ComponentType* type = ComponentRegistry::Get().Find(name);
    // Fatal, because the next line dereferences the type; a missing field only logs its name and
    // the loop goes on.
    ASSERT_NE(type, nullptr);
    for (const char* field : fields) EXPECT_NE(type->FindField(field), nullptr) << field;
  }
}

TEST(PhysicsRegistryTest, FieldsSetAfterAddingTakeEffectWhenTheColliderJoins) {
  // The way the scene loader works: add the component, then write its fields.
  RegisterPhysicsComponents();
  Engine engine;
  engine.AddModule<PhysicsWorld>();
  GameObject* o = GameObject::Create("Pill");
  auto* capsule = static_cast<CapsuleCollider*>(
      ComponentRegistry::Get().Add(*o, *ComponentRegistry::Get().Find("CapsuleCollider")));
  capsule->direction = CapsuleCollider::Direction::X_AXIS;
  capsule->height = 6;
  // No frame is ticked after the writes, so the query itself has to see the new direction and
  // height.
  auto hit = Physics::Raycast({-10, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit.has_value());
  // Height 6 along X puts the near tip at x = -3, and -3 - (-10) = 7. Along another axis the ray
  // would meet the side, at 10 minus the radius.
  EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

}  // namespace
}  // namespace pv
