#pragma once
// Registers the highway lesson's components for scenes and templates.
namespace pv {

void RegisterHighwayComponents();

}  // namespace pv
