#pragma once
namespace pv {
// Registers the traffic-light components and the traffic vehicle's rule-facing part.
void RegisterTrafficComponents();
}  // namespace pv
