#pragma once
// The garage's orbit camera: it circles `target` by itself (2 degrees a second) while nobody
// touches the screen, and one finger dragging over the picture swings it round (x) and up or down
// (y, within yMinLimit..yMaxLimit). Two fingers, or a finger on a control of the interface, do
// nothing.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class CameraOrbit : public Component {
 public:
  // Degrees a second of the idle circle (a full turn in 180 s).
  static constexpr float IDLE_SPEED = 2.0f;

  // The orbit camera of the garage; set in Awake, cleared in OnDestroy.
  static CameraOrbit* Instance;

  Ref<GameObject> target;  // the centre of the orbit (the shown car)
  float xSpeed = 120;      // drag sensitivity
  float ySpeed = 120;
  float yMinLimit = -20;         // degrees
  float yMaxLimit = 80;          // degrees
  float cameraSpeed = 1;         // 1/s, how fast the position eases to its orbit point
  bool idleOrbitEnabled = true;  // circle by itself while nobody touches

  // One idle step: a little further round, and the position eased towards it.
  void IdleOrbit();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  float X() const { return x; }
  float Y() const { return y; }

 private:
  // One finger moving over the picture turns the orbit; true when it did.
  bool TouchStep();
  void UpdatePosition();

  float distance = 5;  // m, measured at start
  float x = 0;         // degrees, orbit yaw
  float y = 0;         // degrees, orbit pitch
  bool userInteracting = false;
  bool ready = false;  // Start found a target
};

}  // namespace pv
