#include "Setup.h"

#include "core/CoreComponents.h"
#include "localization/TextLocalizator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/input/InputModule.h"
#include "platform/net/HttpClient.h"
#include "platform/render/RenderComponents.h"
#include "platform/vehicle/VehicleComponents.h"
#include "platform/window/WindowComponents.h"
#include "rules/RulesComponents.h"
#include "traffic/TrafficComponents.h"

namespace pv {

void RegisterAllComponents() {
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterWindowComponents();
  RegisterVehicleComponents();
  RegisterCoreComponents();
  RegisterLocalizationComponents();
  RegisterRulesComponents();
  RegisterTrafficComponents();
}

void InstallModules(Engine& engine, const CommandLine& cl) {
  engine.AddModule<InputModule>();  // headless runs read simulated input through it
  engine.AddModule<PhysicsWorld>();  // headless runs too: the rules are triggers and rays
  engine.AddModule<HttpClient>();
}

}  // namespace pv
