#pragma once
// Registers the components of this folder (for scene and template files).
namespace pv {
void RegisterPlayComponents();
}
