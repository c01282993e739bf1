#pragma once

namespace pv {

// Registers the component types of the core records (the paint-list asset).
void RegisterCoreComponents();

}  // namespace pv
