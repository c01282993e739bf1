#include "Setup.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"

namespace pv {

void RegisterAllComponents() {
  RegisterPhysicsComponents();
}

void InstallModules(Engine& engine, const CommandLine& cl) {
  engine.AddModule<PhysicsWorld>();  // headless runs too: the rules are triggers and rays
}

}  // namespace pv
