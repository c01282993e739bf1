#pragma once
// The hold-then-fade of the message banners. Each frame the hold value and then the alpha decay
// by the factor 1 - min(1, dt x speed), so the lengths do not depend on the frame rate: from the
// start value 0.5 the hold lasts about ln(50) ≈ 3.9 s at speed 1, the fade from alpha 1 about
// ln(100) ≈ 4.6 s.
#include <algorithm>

namespace pv {

struct BannerFade {
  enum class State { READY = 0, RUNNING = 1, STOPPED = 2 };

  // One frame of dt seconds. READY starts at full alpha with the hold at alpha x 0.5 and goes on
  // as RUNNING in the same frame; the fade ends in STOPPED with alpha and hold at 0.
  static void Step(State& state, float& alpha, float& stillTime, float dt, float animationSpeed) {
    const float keep = 1 - std::min(1.0f, dt * animationSpeed);
    if (state == State::READY) {
      alpha = 1;
      stillTime = alpha * 0.5f;
      state = State::RUNNING;
    }
    if (state != State::RUNNING) return;
    stillTime *= keep;
    if (stillTime > 0.01f) return;
    alpha *= keep;
    if (alpha < 0.01f) {
      alpha = 0;
      stillTime = 0;
      state = State::STOPPED;
    }
  }
};

}  // namespace pv
