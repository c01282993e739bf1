#pragma once
// Base of the widgets a player can press or change. A press from the input layer (or a test)
// goes through Press-style calls, which do nothing while the widget cannot be used.
#include "platform/scene/Component.h"

namespace pv {

class Selectable : public Component {
 public:
  bool interactable = true;
  // Reached by moving the keyboard or gamepad focus (driving controls that have keys are not).
  bool navigable = true;

  // Interactable, live, and not inside a non-interactable canvas group.
  bool IsInteractable() const;
};

}  // namespace pv
