/*
 * Cycles an intersection's lights and gates on a repeating tick. Lamps are redrawn only at steps
 * 0, 5 and 7, while the gates are written on every tick from isGreenZ; opposite gates share a
 * value, and the two pairs are never open together.
 */
#include "traffic/SemaphoreController.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "traffic/Semaphore.h"

namespace pv {

void SemaphoreController::Start() {
  gameObject->tag = TAG;
  if (semaphores.size() != 4)
    Log::Warningf("traffic", gameObject->name, ": a signalled intersection needs four lamps, has ",
                  semaphores.size(), "; the gates still cycle");
  InvokeRepeating(
      "ToggleLight", [this] { ToggleLight(); }, 0, TICK);
}

void SemaphoreController::Show(int role, int state) {
  // A missing lamp only costs its looks: the gates are what traffic and the rules read.
  const size_t lamp = static_cast<size_t>(semaphoreIndex[role]);
  if (lamp < semaphores.size() && semaphores[lamp])
    semaphores[lamp]->UpdateLights(static_cast<Semaphore::State>(state));
}

void SemaphoreController::ToggleLight() {
  constexpr int GREEN = 0, YELLOW = 1, RED = 2;
  auto showRoles = [this](int pairA, int pairB) {
    // Even roles form one pair and odd roles the other.
    for (int role = 0; role < 4; ++role) Show(role, role % 2 == 0 ? pairA : pairB);
  };
  if (step == 0) {
    showRoles(GREEN, RED);
  } else if (step == 5) {
    showRoles(YELLOW, RED);
  } else if (step == 7) {
    showRoles(RED, YELLOW);
    isGreenZ = !isGreenZ;
    const int count = semaphores.empty() ? 4 : static_cast<int>(semaphores.size());
    // Shifted only after the lamps are drawn, so step 7 still uses the old order. With four lamps,
    // index 3 becomes 0, and the next green goes to the neighbouring lamps.
    for (int& i : semaphoreIndex) i = (i + 1) % count;
  }
  GATE[0] = GATE[2] = isGreenZ;
  GATE[1] = GATE[3] = !isGreenZ;
  // stepsDuration must be above 7 for the switch to be reached.
  step = (step + 1) % stepsDuration;
}

}  // namespace pv
