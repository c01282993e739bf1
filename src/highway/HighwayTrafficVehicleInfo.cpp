/*
 * Records a vehicle's world pose on creation and restores it whenever the vehicle is taken off the
 * road.
 */
#include "highway/HighwayTrafficVehicleInfo.h"

#include "platform/scene/GameObject.h"

namespace pv {

void HighwayTrafficVehicleInfo::Awake() {
  parkedPosition = transform->Position();
  parkedRotation = transform->Rotation();
}

void HighwayTrafficVehicleInfo::Park() {
  transform->SetPositionAndRotation(parkedPosition, parkedRotation);
}

}  // namespace pv
