#pragma once
// A classic smooth chase camera for a car: `height` above it and `distance` (plus
// `distanceMultiplier` per m/s of the car's speed) behind it along its heading, both eased, looking
// at the car + lookAtHeight.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Rigidbody;

class CarSmoothFollow : public Component {
 public:
  Ref<GameObject> target;          // the followed car
  float distance = 20;             // m behind the car
  float height = 5;                // m above the car
  float heightDamping = 2;         // 1/s
  float lookAtHeight = 0;          // m above the car
  Ref<Rigidbody> parentRigidbody;  // the car's body, for its speed
  float rotationSnapTime = 0.3f;   // s
  float distanceSnapTime = 0;      // s
  float distanceMultiplier = 0;    // m per m/s of speed

  void Start() override;
  void LateUpdate() override;

 private:
  Vector3 lookAtVector{0};
  float usedDistance = 0;
  float currentHeight = 0;
  float wantedHeight = 0;
  float currentRotationAngle = 0;
  float wantedRotationAngle = 0;
  Vector3 wantedPosition{0};
  float yVelocity = 0;
  float zVelocity = 0;
};

}  // namespace pv
