#pragma once
// A subsystem plugged into the frame loop (physics, input, HTTP, renderer, audio). Modules are
// called in the order they were added; the hooks sit at the fixed points of the frame order
// written down in Component.h.
namespace pv {

class Engine;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // After every component's FixedUpdate in one fixed step (physics steps and dispatches here).
  virtual void OnFixedStep(float fixedDeltaTime) {}
  // Before Update (input sampling).
  virtual void OnInput() {}
  // After Update, before timers and routines (transfers that routines wait on advance here).
  virtual void OnBeforeRoutines() {}
  // After LateUpdate.
  virtual void OnRender() {}
  virtual void OnAudio() {}
  // After destroyed objects went.
  virtual void OnFrameEnd() {}
  // Before the engine unloads its scenes at shutdown.
  virtual void OnShutdown() {}
};

}  // namespace pv
