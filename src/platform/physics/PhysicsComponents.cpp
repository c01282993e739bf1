/*
 * Binds the collider types and the rigid body to string names in the component registry, along
 * with the members that can be reached by field name. RegisterCollider adds the fields shared by
 * the colliders and hands back the builder, so each call chains on only what its own shape needs.
 * Everything lands in the one registry behind ComponentRegistry::Get().
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {
// Every collider type reads the fields of the base first.
template <class T>
ComponentTypeBuilder<T> RegisterCollider(const std::string& name) {
  auto type = ComponentRegistry::Get().Register<T>(name);
  // The type of the builder depends on T, so without the word template the compiler would read the
  // < after Field as less-than.
  type.template Field<Vector3>("center", &T::center).template Field<bool>("isTrigger", &T::isTrigger);
  return type;
}
}  // namespace

void RegisterPhysicsComponents() {
  RegisterCollider<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size);
  RegisterCollider<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius);
  RegisterCollider<CapsuleCollider>("CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .EnumField("direction", &CapsuleCollider::direction,
                 {{"X_AXIS", CapsuleCollider::Direction::X_AXIS},
                  {"Y_AXIS", CapsuleCollider::Direction::Y_AXIS},
                  {"Z_AXIS", CapsuleCollider::Direction::Z_AXIS}});
  // Adds nothing to the shared center and isTrigger.
  RegisterCollider<GroundCollider>("GroundCollider");
  ComponentRegistry::Get()
      .Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("centerOfMass", &Rigidbody::centerOfMass);
}

}  // namespace pv
