#pragma once
// The light cycle of one signalled intersection. It sits on the intersection's trigger volume,
// whose axes define the gate indices, and publishes GATE: per gate, whether traffic entering
// there may proceed. A half cycle is 8 one-second steps: green 5 s, yellow 2 s, then the other
// pair's yellow 1 s, after which the pairs swap. A gate is open while its lamp is not red.
#include <array>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Semaphore;

class SemaphoreController : public Component {
 public:
  static constexpr const char* TAG = "Semaphore";
  static constexpr int STEPS_DURATION = 8;
  static constexpr float TICK = 1.0f;  // seconds of game time per step

  // GATE[g] true: traffic entering through gate g may proceed. All closed until the first tick.
  std::array<bool, 4> GATE{false, false, false, false};
  // The lamp heads; exactly four, lamp k standing at gate k (scene value).
  std::vector<Ref<Semaphore>> semaphores;

  void Start() override;
  // One step of the cycle; the controller's own timer calls it every second.
  void ToggleLight();

  bool IsGreenZ() const { return isGreenZ; }
  int Step() const { return step; }
  const std::array<int, 4>& SemaphoreIndex() const { return semaphoreIndex; }

 private:
  void Show(int role, int state);

  bool isGreenZ = true;
  int step = 0;
  int stepsDuration = STEPS_DURATION;
  std::array<int, 4> semaphoreIndex{0, 1, 2, 3};
};

}  // namespace pv
