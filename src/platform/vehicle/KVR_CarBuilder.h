#pragma once
// Builds the standard car on an empty root object: the rigid body (1200 kg, centre of mass 0.55 m
// above the ground), the body collider, four wheel anchors with a stock wheel each, the hood and
// wheel camera mounts, a painted body part and the car controller wired to all of them. The root's
// origin is on the ground between the wheels. Car templates in JSON follow the same layout:
//
//   root "Car": Rigidbody, BoxCollider (body), KVR_CarController, KVR_CameraConfig
//     "Body": VehicleBody                    "HoodCamera": KVR_HoodCamera
//     "WheelFL", "WheelFR", "WheelBL", "WheelBR" (anchors), each with a child "Stock"
//     "WheelCamera": KVR_WheelCamera
#include "platform/math/Math.h"

namespace pv {

class GameObject;
class KVR_CarController;

class KVR_CarBuilder {
 public:
  static KVR_CarController* BuildDefaultCar(GameObject& root, Color paint = Color(0.8f, 0.1f, 0.1f));
};

}  // namespace pv
