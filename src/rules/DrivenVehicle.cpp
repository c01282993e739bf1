/*
 * Finds an object's vehicle by interface, without naming the implementing class.
 */
#include "rules/DrivenVehicle.h"

#include "platform/scene/GameObject.h"

namespace pv {

DrivenVehicle* DrivenVehicle::Of(const GameObject& object) {
  return object.GetComponentInParent<DrivenVehicle>();
}

}  // namespace pv
