/*
 * Dresses the ghost car in the opponent's wheels, paint and plate from a replay. Awake must have
 * gathered the wheel anchors before ApplyCustomizations uses them. Each of the three parts is
 * applied on its own, so one that is not available leaves the others unaffected.
 */
#include "multiplayer/ReplayVehicle.h"

#include "core/KVR_ChangableColor.h"
#include "core/LicencePlate.h"
#include "core/VehicleData.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_ChangableWheels.h"
#include "platform/vehicle/KVR_Customization.h"

namespace pv {

void ReplayVehicle::Awake() {
  wheels = {frontLeftWheel, frontRightWheel, backLeftWheel, backRightWheel};
}

void ReplayVehicle::ApplyCustomizations(const ReplayData& data) {
  // The package's own operations: stock wheels hidden, right-hand wheels mirrored.
  if (GameObject* model = KVR_ChangableWheels::Instance().Get(data.activeWheels)) {
    std::vector<Transform*> anchors;
    for (GameObject* anchor : wheels)
      if (anchor) anchors.push_back(anchor->transform);
    // The scale comes from this object's own vehicleId, not from the replay's, so it fits the car
    // that is shown.
    KVR_Customization::ChangeWheels(anchors, model, VehicleData::Instance().Get(vehicleId).wheelScale);
  }
  if (const KVR_ChangableColor& paints = KVR_ChangableColor::Instance();
      paints.IsValidIndex(data.activeColor)) {
    const auto& paint = paints.colors[static_cast<size_t>(data.activeColor)];
    KVR_Customization::ChangeColor(gameObject, VehiclePaint{paint.color, paint.texture});
  }
  if (licencePlate) licencePlate->Show(data.licencePlate);
}

}  // namespace pv
