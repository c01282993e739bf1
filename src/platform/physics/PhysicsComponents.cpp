#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace pv {

void RegisterPhysicsComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<BoxCollider>("BoxCollider")
      .Field<Vector3>("center", &BoxCollider::center)
      .Field<bool>("isTrigger", &BoxCollider::isTrigger)
      .Field("size", &BoxCollider::size);
  r.Register<SphereCollider>("SphereCollider")
      .Field<Vector3>("center", &SphereCollider::center)
      .Field<bool>("isTrigger", &SphereCollider::isTrigger)
      .Field("radius", &SphereCollider::radius);
  r.Register<CapsuleCollider>("CapsuleCollider")
      .Field<Vector3>("center", &CapsuleCollider::center)
      .Field<bool>("isTrigger", &CapsuleCollider::isTrigger)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .EnumField("direction", &CapsuleCollider::direction,
                 {{"X_AXIS", CapsuleCollider::Direction::X_AXIS},
                  {"Y_AXIS", CapsuleCollider::Direction::Y_AXIS},
                  {"Z_AXIS", CapsuleCollider::Direction::Z_AXIS}});
  r.Register<GroundCollider>("GroundCollider")
      .Field<Vector3>("center", &GroundCollider::center)
      .Field<bool>("isTrigger", &GroundCollider::isTrigger);
  r.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("centerOfMass", &Rigidbody::centerOfMass);
}

}  // namespace pv
