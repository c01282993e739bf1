#pragma once
// On a ghost car template: dresses the ghost in the opponent's wheels, paint and number plate.
#include <array>
#include <cstdint>

#include "multiplayer/ReplayData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class LicencePlate;

class ReplayVehicle : public Component {
 public:
  int32_t vehicleId = 0;  // index in the vehicle table; set by the race before dressing
  Ref<GameObject> frontLeftWheel;
  Ref<GameObject> frontRightWheel;
  Ref<GameObject> backLeftWheel;
  Ref<GameObject> backRightWheel;
  Ref<LicencePlate> licencePlate;  // the number plate
  // The anchors: front left, front right, back left, back right; filled in Awake.
  std::array<Ref<GameObject>, 4> wheels{};

  // Wheels from data.activeWheels, then paint from data.activeColor, then the plate text.
  void ApplyCustomizations(const ReplayData& data);

  void Awake() override;
};

}  // namespace pv
