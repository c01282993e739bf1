#include "Setup.h"

#include "platform/engine/Engine.h"

namespace pv {

void RegisterAllComponents() {}

void InstallModules(Engine& engine, const CommandLine& cl) {}

}  // namespace pv
