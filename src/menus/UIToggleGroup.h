#pragma once
// A radio group of toggle buttons: the member switched last is the active one and the only lit one.
#include <vector>

#include "platform/scene/Component.h"

namespace pv {

class UIToggleButton;

class UIToggleGroup : public Component {
 public:
  std::vector<UIToggleButton*> toggles;  // in display order
  UIToggleButton* activeToggle = nullptr;

  // Numbers the members 0, 1, ..., joins them to this group and switches them all off.
  void Init();
  // The active member's id, or `fallback` without one.
  int ActiveId(int fallback) const;
  void OnDestroy() override { activeToggle = nullptr; }
};

}  // namespace pv
