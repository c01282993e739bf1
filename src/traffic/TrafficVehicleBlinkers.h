#pragma once
// The turn signals of a traffic vehicle: they flash, 0.5 s lit and 0.5 s dark, while the
// waypoint the vehicle heads for is marked as a turn, also while the vehicle is halted. The lamps
// are the children "BlinkerLeftB", "BlinkerLeftF", "BlinkerRightB" and "BlinkerRightF" (anywhere
// below the vehicle), hidden until they flash.
#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class MeshRenderer;
class PathFollower;
class WaypointInfo;

class TrafficVehicleBlinkers : public Component {
 public:
  static constexpr float LIT_TIME = 0.5f;  // seconds lit, then as long dark

  bool disabled = false;  // scene value: no blinking at all
  Ref<WaypointInfo> currentWP;

  void Awake() override;
  void Start() override;
  void Update() override;

  bool LeftLit() const { return leftLit; }
  bool RightLit() const { return rightLit; }

 private:
  static bool Flash(bool marked, bool lit, float timer);
  void Show(const std::array<MeshRenderer*, 2>& lamps, bool lit);

  std::array<MeshRenderer*, 2> _leftBlinker{};   // back, front
  std::array<MeshRenderer*, 2> _rightBlinker{};  // back, front
  float _timer = 0;
  Ref<PathFollower> _pathFollower;
  bool leftLit = false, rightLit = false;
};

}  // namespace pv
