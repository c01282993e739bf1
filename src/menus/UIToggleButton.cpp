/*
 * Turns button clicks into an on/off state and look, and keeps a group's active member up to date.
 */
#include "menus/UIToggleButton.h"

#include "menus/UIToggleGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pv {

void UIToggleButton::Bind() {
  if (bound || !button) return;
  bound = true;
  button->onClick.AddListener([this] { OnClicked(); });
}

void UIToggleButton::OnClicked() {
  SetOn(deactivable ? !IsOn : true);
  // Only clicks report here; SetOn called from code stays silent.
  if (onSelected) onSelected(id, IsOn);
}

void UIToggleButton::SetOn(bool isOn) {
  IsOn = isOn;
  if (group) {
    // Dimming comes first, because the active member may be this very button.
    if (group->activeToggle) group->activeToggle->Highlight(false);
    group->activeToggle = this;
  }
  Highlight(IsOn);
}

void UIToggleButton::Highlight(bool isOn) {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}

}  // namespace pv
