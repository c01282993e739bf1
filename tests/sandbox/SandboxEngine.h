#pragma once
// What the sandbox scene needs of an engine, short of a renderer: its components and meshes, the
// asset folder, input and physics.
#include "art/ArtMeshes.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/vehicle/VehicleComponents.h"
#include "sandbox/SandboxComponents.h"

namespace pv::test {

inline void PrepareSandboxEngine(Engine& engine) {
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterSandboxComponents();
  RegisterArtMeshes();
  RegisterVehicleComponents();
  engine.GetAssets().AddRootBack(PV_SOURCE_ASSETS);
  engine.AddModule<InputModule>();
  engine.AddModule<PhysicsWorld>();
}

}  // namespace pv::test
