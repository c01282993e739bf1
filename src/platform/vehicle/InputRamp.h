#pragma once
// A value that rises while its control is held and falls back when it is released, as on-screen
// hold buttons and keys feel: rises by dt x sensitivity, falls by dt x gravity, within 0..1.

namespace pv {

struct InputRamp {
  float sensitivity = 2.0f;  // units per second while held (0 to 1 in 0.5 s)
  float gravity = 2.3f;      // units per second after release
  float value = 0;

  float Update(bool held, float dt);
  void Reset() { value = 0; }
};

// The same for a signed axis driven by two controls (left and right): moves towards the held
// direction, returns to 0 by gravity, and snaps through 0 when the direction reverses.
struct AxisRamp {
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  float value = 0;

  float Update(float target, float dt);
  void Reset() { value = 0; }
};

}  // namespace pv
