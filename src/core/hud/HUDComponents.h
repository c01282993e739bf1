#pragma once
namespace pv {
// Registers the in-game interface, the loading overlay, the star rows and the message displays.
void RegisterHUDComponents();
}  // namespace pv
