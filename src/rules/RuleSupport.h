#pragma once
// Small helpers every rule detector uses.
#include <string>

#include "localization/LANG.h"

namespace pv {

class Component;

namespace rules {

// Localized (upper-case) text of a rule.
std::string Text(LANG::Key key);
// Pushes a score event in the rule message form with the localized text of `key`.
void Push(int points, LANG::Key key);
// True while the drive is a free ride (no rules judged).
bool InFreeRide();
// Detectors exist only outside free ride: destroys `self` and returns true in free ride.
bool RemoveInFreeRide(Component* self);

}  // namespace rules
}  // namespace pv
