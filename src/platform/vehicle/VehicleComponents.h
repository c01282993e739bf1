#pragma once
namespace pv {
// Registers the vehicle package's component types and their fields for scene and template files.
void RegisterVehicleComponents();
}  // namespace pv
