#pragma once
namespace pv {
// Registers the player's car component and the other free-ride components.
void RegisterFreeRideComponents();
}  // namespace pv
