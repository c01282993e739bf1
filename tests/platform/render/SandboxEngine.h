#pragma once
// What the sandbox scene needs of an engine, short of a renderer: its components, the asset
// folder, input and physics.
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/vehicle/VehicleComponents.h"
#include "platform/window/WindowComponents.h"

namespace pv::test {

inline void PrepareSandboxEngine(Engine& engine) {
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterWindowComponents();
  RegisterVehicleComponents();
  engine.GetAssets().AddRootBack(PV_SOURCE_ASSETS);
  engine.AddModule<InputModule>();
  engine.AddModule<PhysicsWorld>();
}

}  // namespace pv::test
