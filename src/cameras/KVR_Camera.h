#pragma once
// What the game knows of a chase camera: it is given the vehicle to follow and switched on and
// off. The variants (KVR_CameraV1, KVR_CameraV2, KVR_CameraV3) are interchangeable behind it.
#include <functional>

#include "platform/scene/Component.h"

namespace pv {

class GameObject;

class KVR_Camera : public Component {
 public:
  enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };

  // Told when a variant switches the camera on or off (single receiver).
  std::function<void(bool)> onCameraToggled;

  // Follow this vehicle (its root object, carrying the car controller).
  virtual void SetTarget(GameObject* vehicle) = 0;
  virtual void ToggleCamera(bool state) = 0;
  // The rig's pivot object.
  virtual GameObject* Pivot() const = 0;
  virtual CameraMode Mode() const = 0;
  virtual void ManualUpdate() {}
};

}  // namespace pv
