/*
 * Flips an on/off switch and keeps a group to at most one on. Both setters go through Set, which
 * stores the value, has the group turn the others off, then notifies. Toggles join their group
 * when enabled and leave when disabled.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace pv {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn == on) return;
  isOn = on;
  // The others go off through SetIsOn, so their listeners run before this toggle's, and run even
  // when notify is false.
  if (on && group) group->TurnOthersOff(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (group == newGroup) return;
  if (group) group->Remove(this);
  group = newGroup;
  if (group && IsActiveAndEnabled()) group->Add(this);
}

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  if (isOn && group && !group->allowSwitchOff) return true;
  SetIsOn(!isOn);
  return true;
}

void Toggle::OnEnable() {
  if (group) group->Add(this);
}

void Toggle::OnDisable() {
  if (group) group->Remove(this);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  if (!allowSwitchOff) return;
  auto copy = toggles;
  for (Toggle* t : copy) t->SetIsOn(false);
}

void ToggleGroup::Add(Toggle* t) {
  if (std::find(toggles.begin(), toggles.end(), t) != toggles.end()) return;
  toggles.push_back(t);
  // A toggle that joins already on keeps the group to one.
  if (t->IsOn()) TurnOthersOff(t);
}

void ToggleGroup::Remove(Toggle* t) {
  toggles.erase(std::remove(toggles.begin(), toggles.end(), t), toggles.end());
}

void ToggleGroup::TurnOthersOff(Toggle* keep) {
  // Listeners run inside this loop and may enable, disable or regroup toggles, so it walks a copy.
  auto copy = toggles;
  for (Toggle* t : copy)
    if (t != keep && t->IsOn()) t->SetIsOn(false);
}

}  // namespace pv
