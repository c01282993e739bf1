#pragma once
// Fades and switches a whole branch of the interface: its alpha multiplies every graphic below it,
// and a non-interactable group makes every selectable below it ignore presses.
#include "platform/scene/Component.h"

namespace pv {

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up to outer groups (their alpha and interactable no longer apply below).
  bool ignoreParentGroups = false;

  float Alpha() const { return alpha; }
  // Clamped to 0..1; a non-finite value leaves it unchanged.
  void SetAlpha(float value);

  // Product of the alphas of the groups on the object and its parents (up to an ignoreParentGroups).
  static float AlphaAt(const GameObject& object);
  // False when a group on the object or its parents is not interactable.
  static bool InteractableAt(const GameObject& object);

 private:
  friend void RegisterUIComponents();
  float alpha = 1;
};

}  // namespace pv
