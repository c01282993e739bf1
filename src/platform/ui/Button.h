#pragma once
// A push button with a click event.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // A click by the player: runs onClick when the button can be used. Returns whether it ran.
  bool Press();
};

}  // namespace pv
