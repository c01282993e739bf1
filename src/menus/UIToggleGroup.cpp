/*
 * Ties a list of toggle buttons together, using each one's place in the list as its id.
 */
#include "menus/UIToggleGroup.h"

#include "menus/UIToggleButton.h"

namespace pv {

void UIToggleGroup::Init() {
  for (size_t i = 0; i < toggles.size(); ++i) {
    toggles[i]->id = static_cast<int32_t>(i);
    toggles[i]->group = this;
    toggles[i]->SetOn(false);
  }
}

int UIToggleGroup::ActiveId(int fallback) const {
  return activeToggle ? activeToggle->id : fallback;
}

}  // namespace pv
