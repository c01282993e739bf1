#pragma once
// The on-screen driving controls of the player's car: hold buttons for gas, brake, left, right and
// handbrake, the steering wheel, and click handlers for the gearbox and the camera. Which of the
// steering controls is read depends on KVR_Settings. One dashboard is live at a time.
#include <functional>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/vehicle/CarInput.h"

namespace pv {

class KVR_SteeringWheel;
class KVR_UIController;

class KVR_Dashboard : public Component {
 public:
  Ref<KVR_UIController> gasPedal;
  Ref<KVR_UIController> brakePedal;
  Ref<KVR_UIController> leftArrow;
  Ref<KVR_UIController> rightArrow;
  Ref<KVR_UIController> handbrakeButton;
  Ref<KVR_SteeringWheel> steeringWheel;

  // The live dashboard, or null.
  static KVR_Dashboard* Current();
  // The camera button; the chase camera sets it (single receiver).
  static std::function<void()> onChangeCamera;

  // Button handlers.
  void OnGearUpClicked() { requests.gearUp = true; }
  void OnGearDownClicked() { requests.gearDown = true; }
  void OnNeutralClicked() { requests.neutral = true; }
  void OnReverseClicked() { requests.reverse = true; }
  void OnChangeCameraClicked();

  // Adds this dashboard's controls to `out` (pedals and handbrake by the larger value, steering by
  // the larger deflection, gear requests consumed once).
  void Read(CarInput& out);

  void OnEnable() override;
  void OnDisable() override;

 private:
  CarInput requests;
};

// Device tilt for tilt steering: x is the sideways tilt, -1 (left) .. +1 (right). Phones feed it
// from their sensor; on desktops the virtual axis "Accelerometer" stands in (set by an on-screen
// slider, a test or the headless runner).
class Accelerometer {
 public:
  static Vector2 Tilt();
};

}  // namespace pv
