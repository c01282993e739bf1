#pragma once
namespace pv {
// Registers the sandbox components (SandboxDriver, FollowCamera, TownBuilder).
void RegisterWindowComponents();
}  // namespace pv
