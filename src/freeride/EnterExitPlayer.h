#pragma once
// The character's side of getting into the car: each frame a probe one unit above the character
// looks two units ahead; while it touches the player's car the enter button shows, and a pending
// request (the button, F or the pad's Y) gets the character in.
#include "platform/scene/Component.h"

namespace pv {

class EnterExitPlayer : public Component {
 public:
  float maxRayDistance = 2.0f;  // units, reach of the probe
  float rayHeight = 1.0f;       // units above the character's origin
  bool vehicleReachable = false;
  bool enterClicked = false;

  void OnEnterVehicleClicked() { enterClicked = true; }
  // F (the key table's ENTER_EXIT) or the pad's Y went down this frame.
  static bool EnterExitPressed();

  void Start() override;
  void Update() override;
};

}  // namespace pv
