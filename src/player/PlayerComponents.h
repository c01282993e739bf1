#pragma once
namespace pv {
// Registers the player's car component.
void RegisterPlayerComponents();
}  // namespace pv
