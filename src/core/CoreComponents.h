#pragma once

namespace pv {

// Registers the component types of the core records (the paint-list asset, the test panel).
void RegisterCoreComponents();

}  // namespace pv
