#pragma once
namespace pv {
// Registers free ride's components: the character, entry and exit, fuel, coins and the minimap.
void RegisterFreeRideComponents();
}  // namespace pv
