#pragma once
namespace pv {
// Registers the paths, traffic lights, traffic vehicles, the traffic manager and the walkers.
void RegisterTrafficComponents();
}  // namespace pv
