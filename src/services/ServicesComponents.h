#pragma once
// Registers the remote-configuration components (download worker, update prompt) with their fields.
namespace pv {

void RegisterServicesComponents();

}  // namespace pv
