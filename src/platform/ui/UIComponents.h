#pragma once
namespace pv {
// Registers the interface widgets for scene and template files.
void RegisterUIComponents();
}  // namespace pv
