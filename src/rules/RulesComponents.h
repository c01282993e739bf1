#pragma once
namespace pv {
// Registers the score, the event banner, the rule volumes and the detectors for scene files.
void RegisterRulesComponents();
}  // namespace pv
