#pragma once
// One car model of the garage, with the stored look it wears.
#include "core/VehicleData.h"
#include "platform/scene/Component.h"

namespace pv {

class VehicleModel : public Component {
 public:
  VehicleData::VehicleIndex id = VehicleData::VehicleIndex::HUMMER;

  const VehicleData::Vehicle& Record() const { return VehicleData::Instance().Get(id); }
  // Wears the stored wheels and paint.
  void Load();
  // Negative: the car's own wheels or paint.
  void ApplyWheels(int wheelsId);
  void ApplyColor(int colorId);
  // Stores the unlock (and flushes) and tells the analytics.
  void Unlock();
};

}  // namespace pv
