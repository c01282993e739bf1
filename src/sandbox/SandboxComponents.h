#pragma once
namespace pv {
// Registers the sandbox components (SandboxDriver, SandboxFollowCamera, TownBuilder).
void RegisterSandboxComponents();
}  // namespace pv
