#pragma once
// On a ghost car template: dresses the ghost in the opponent's wheels, paint and number plate.
#include <array>
#include <cstdint>

#include "multiplayer/ReplayData.h"
#include "platform/scene/Component.h"

namespace pv {

class TextMesh;

class ReplayVehicle : public Component {
 public:
  int32_t vehicleId = 0;  // index in the vehicle table; set by the race before dressing
  GameObject* frontLeftWheel = nullptr;
  GameObject* frontRightWheel = nullptr;
  GameObject* backLeftWheel = nullptr;
  GameObject* backRightWheel = nullptr;
  TextMesh* licencePlate = nullptr;  // the number plate's text
  // The anchors: front left, front right, back left, back right; filled in Awake.
  std::array<GameObject*, 4> wheels{};

  // Wheels from data.activeWheels, then paint from data.activeColor, then the plate text.
  void ApplyCustomizations(const ReplayData& data);

  void Awake() override;
};

}  // namespace pv
