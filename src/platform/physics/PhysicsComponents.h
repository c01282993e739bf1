#pragma once
namespace pv {
// Registers the collider and rigid-body types and their fields for scene and template files.
void RegisterPhysicsComponents();
}  // namespace pv
