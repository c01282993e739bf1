/*
 * Applies wheels and paint to a garage car by turning stored ids into models and colours for
 * KVR_Customization. An id that yields nothing restores the car's own look.
 */
#include "menus/VehicleModel.h"

#include "core/KVR_ChangableColor.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_ChangableWheels.h"
#include "platform/vehicle/KVR_Customization.h"
#include "services/NativeHandler.h"

namespace pv {

void VehicleModel::Load() {
  ApplyWheels(Record().ActiveWheels());
  ApplyColor(Record().ActiveColor());
}

void VehicleModel::ApplyWheels(int wheelsId) {
  GameObject* model = wheelsId >= 0 ? KVR_ChangableWheels::Instance().Get(wheelsId) : nullptr;
  if (model)
    KVR_Customization::ChangeWheels(gameObject, model, Record().wheelScale);
  else
    KVR_Customization::ResetWheels(gameObject);
}

void VehicleModel::ApplyColor(int colorId) {
  const KVR_ChangableColor& paints = KVR_ChangableColor::Instance();
  // Covers negative ids as well as those past the end, so the index below stays within the list.
  if (!paints.IsValidIndex(colorId)) {
    KVR_Customization::ResetColor(gameObject);
    return;
  }
  const auto& p = paints.colors[static_cast<size_t>(colorId)];
  KVR_Customization::ChangeColor(gameObject, VehiclePaint{p.color, p.texture});
}

void VehicleModel::Unlock() {
  Record().Unlock();
  // The object's name is the event's value, so renaming the object changes what analytics
  // receives.
  NativeHandler::TrackEvent("vehicle_unlock", gameObject->name);
}

}  // namespace pv
