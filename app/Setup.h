#pragma once
// What the binary plugs into the engine: every component type, the game's meshes and every
// engine module.
// Each subsystem adds its line here.
#include "CommandLine.h"

namespace pv {
class Engine;

// Every component type and the game's named meshes.
void RegisterAllComponents();
// Modules for the run (physics, input, HTTP, renderer, audio); headless runs leave out the
// window, renderer and sound device.
void InstallModules(Engine& engine, const CommandLine& cl);
}  // namespace pv
