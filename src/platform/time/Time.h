#pragma once
// Clocks of the running engine. Game time follows the time scale; unscaled time and real time do
// not. In headless runs the real clock is the simulated one (it advances by the fixed frame time),
// so that a run is the same on every machine.
#include <cstdint>

namespace pv {

class Time {
 public:
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  // Slack when comparing clocks with due times: frame times are floats, and 0.1 s must be due
  // after five frames of 0.02 s.
  static constexpr double TIME_EPSILON = 1e-5;

  // Seconds of game time the current frame covers (0 at time scale 0); inside FixedUpdate, the
  // fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  // Game seconds since the engine started (stands still at time scale 0).
  static double GameTime();
  static double UnscaledTime();
  // Seconds since start by the real clock (the simulated clock in headless runs).
  static double RealTime();
  static uint64_t FrameCount();
  static float TimeScale();
  // 0 pauses: no fixed steps, Update with zero frame time, game-time waits stand still.
  static void SetTimeScale(float scale);
  static bool InFixedStep();
};

inline constexpr double TIME_EPSILON = Time::TIME_EPSILON;

// The numbers behind Time, owned by the engine.
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = Time::FIXED_DELTA_TIME;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // longest frame counted, so a stall does not explode
  double gameTime = 0;
  double unscaledTime = 0;
  double realTime = 0;
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace pv
