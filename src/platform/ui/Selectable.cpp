/*
 * Combines the widget's own state with its canvas groups, which are asked last, once it is known
 * to be live.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace pv {

bool Selectable::IsInteractable() const {
  return interactable && !IsDestroyed() && IsActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject);
}

}  // namespace pv
