/*
 * Builds the car table once and reads and writes each car's unlock, wheel and paint state through
 * the preference store. That state is looked up on every call and not kept in the table, so a
 * change made through the store shows at once.
 */
#include "core/VehicleData.h"

#include "core/Prefs.h"
#include "core/PrefsKeys.h"

namespace pv {

VehicleData::Vehicle VehicleData::Vehicle::Create(std::string id, int32_t cost, float wheelScale) {
  return Vehicle{std::move(id), cost, wheelScale};
}

int32_t VehicleData::Vehicle::ActiveWheels() const {
  return Prefs::GetInt(PrefsKeys::VehicleWheels(id), -1);
}
int32_t VehicleData::Vehicle::ActiveColor() const {
  return Prefs::GetInt(PrefsKeys::VehicleColor(id), -1);
}
bool VehicleData::Vehicle::IsUnlocked() const {
  return Prefs::GetInt(PrefsKeys::VehicleUnlocked(id), 0) == 1;
}

void VehicleData::Vehicle::Unlock() const {
  Prefs::SetInt(PrefsKeys::VehicleUnlocked(id), 1);
  Prefs::Save();
}
void VehicleData::Vehicle::SetActiveWheels(int32_t wheelsId) const {
  Prefs::SetInt(PrefsKeys::VehicleWheels(id), wheelsId);
  Prefs::Save();
}
void VehicleData::Vehicle::SetActiveColor(int32_t colorId) const {
  Prefs::SetInt(PrefsKeys::VehicleColor(id), colorId);
  Prefs::Save();
}

// The order must match VehicleIndex, because Get uses the enum value as the array position: R8 is
// 5 and picks the sixth entry. The ids are also parts of store keys, so changing one loses that
// car's saved state.
VehicleData::VehicleData()
    : vehicles{Vehicle::Create("hummer", 820, 1.0f),  Vehicle::Create("corvette", 310, 0.78f),
               Vehicle::Create("bmwm3", 550, 0.8f),   Vehicle::Create("ferrari", 860, 0.8f),
               Vehicle::Create("golf", 0, 0.72f),     Vehicle::Create("r8", 950, 0.8f),
               Vehicle::Create("scoupe", 1060, 0.8f), Vehicle::Create("porsche", 960, 0.75f),
               Vehicle::Create("mini", 410, 0.7f),    Vehicle::Create("audia7", 920, 0.75f)} {}

VehicleData& VehicleData::Instance() {
  static VehicleData data;
  return data;
}

const VehicleData::Vehicle& VehicleData::Get(VehicleIndex index) const {
  return Get(static_cast<int>(index));
}
const VehicleData::Vehicle& VehicleData::Get(int index) const {
  // Both -1 and 12 give entry 0, the hummer.
  return vehicles[IsValidIndex(index) ? index : 0];
}

}  // namespace pv
