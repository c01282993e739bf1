#pragma once
// The garage operations of the vehicle package on a car (the root object carrying the car
// controller, or any object whose wheels and paint are to change).
//
// Wheels: the car's wheel anchors are those of its KVR_CarController (or, without one, the
// anchors given). Changing wheels hides the stock wheel under each anchor (its children) and puts
// a copy of the model there instead, scaled (s, s, s) on the left and mirrored (-s, s, s) on the
// right (anchor local x > 0). Changing again replaces the previous custom wheels; resetting
// removes them and shows the stock wheels again.
// Paint: every VehicleBody under the car takes the paint entry, or goes back to its own paint.
#include <vector>

#include "platform/vehicle/VehicleBody.h"

namespace pv {

class GameObject;
class Transform;

// Marks a wheel put on by ChangeWheels.
class KVR_CustomWheel : public Component {};

class KVR_Customization {
 public:
  // Returns false (and changes nothing) for a null car or model, or a car without anchors.
  static bool ChangeWheels(GameObject* car, const GameObject* wheelModel, float wheelScale);
  static bool ChangeWheels(const std::vector<Transform*>& anchors, const GameObject* wheelModel,
                           float wheelScale);
  static void ResetWheels(GameObject* car);
  static void ResetWheels(const std::vector<Transform*>& anchors);
  static void ChangeColor(GameObject* car, const VehiclePaint& paint);
  static void ResetColor(GameObject* car);
  // The wheel anchors the operations use for this car.
  static std::vector<Transform*> WheelAnchors(GameObject* car);
};

}  // namespace pv
