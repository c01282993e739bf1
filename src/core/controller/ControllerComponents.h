#pragma once
namespace pv {
// Registers the game controller, the lesson hand-over, the finish volume, mode filters and the
// controller's buttons for scene and template files.
void RegisterControllerComponents();
}  // namespace pv
