/*
 * Reads and sets the clocks held in the current engine's TimeState; nothing is stored here. T()
 * dereferences Engine::Current(), so an engine must exist before any of these calls.
 */
#include "platform/time/Time.h"

#include "platform/engine/Engine.h"

namespace pv {
namespace {
TimeState& T() {
  return Engine::Current()->TimeData();
}
}  // namespace

float Time::DeltaTime() {
  return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return T().fixedDeltaTime;
}
double Time::GameTime() {
  return T().gameTime;
}
double Time::UnscaledTime() {
  return T().unscaledTime;
}
double Time::RealTime() {
  return T().realTime;
}
uint64_t Time::FrameCount() {
  return T().frameCount;
}
float Time::TimeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale is stored as 0, so -1 pauses the game.
  T().timeScale = scale < 0 ? 0 : scale;
}
bool Time::InFixedStep() {
  return T().inFixedStep;
}

}  // namespace pv
