/*
 * Runs the click listeners of a button that can be used.
 */
#include "platform/ui/Button.h"

namespace pv {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace pv
