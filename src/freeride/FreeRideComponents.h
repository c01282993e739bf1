#pragma once
namespace pv {
// Registers free ride's minimap markers and the minimap render pass.
void RegisterFreeRideComponents();
}  // namespace pv
