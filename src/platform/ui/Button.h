#pragma once
// A push button with a click event.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class Button : public Selectable {
 public:
  UIEvent<> onClick;
  // Pressed by the back key (Escape, the back button of a phone or a pad) while it is shown.
  bool cancel = false;

  // A click by the player: runs onClick when the button can be used. Returns whether it ran.
  bool Press();
};

}  // namespace pv
