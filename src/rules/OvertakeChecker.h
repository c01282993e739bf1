#pragma once
// The overtaking reward: a traffic vehicle seen ahead opens a window; passing it (seen on the
// right) while the left blinker was on at some moment of the window gives SCORE_OVERTAKING,
// once per vehicle. Sits on a node of the car whose forward axis points ahead and whose right
// axis points to the car's right.
#include <optional>

#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

namespace pv {

class BlinkerController;

class OvertakeChecker : public Component {
 public:
  Ref<Transform> radar;                     // origin and axes of the rays; the checker's own node when unset
  float frontDistance = 10.0f;              // world units
  float rightDistance = 10.0f;              // world units
  float resetTime = 5.0f;                   // seconds of game time a window stays open
  LayerMask layermask = LayerMask::None();  // "Traffic" when left empty
  bool vehicleDetected = false;             // the window is open
  bool blinkerOk = false;                   // left blinker seen during the open window
  float _timer = 0;                         // seconds since the window opened
  std::optional<RaycastHit> hit;            // last sideways ray
  // Blinker switch of the car; found on the car in Start when not set.
  Ref<BlinkerController> blinkers;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CloseWindow();
};

}  // namespace pv
