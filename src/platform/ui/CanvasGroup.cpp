/*
 * Combines the enabled groups from an object up to its root: ForEachGroup walks the parents,
 * AlphaAt multiplies the alphas it meets and InteractableAt requires every group to be
 * interactable.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"

namespace pv {

void CanvasGroup::SetAlpha(float value) {
  if (!std::isfinite(value)) return;
  alpha = math::Clamp01(value);
}

namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
  for (Transform* t = object.transform; t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject->GetComponents<CanvasGroup>()) {
      if (!g->IsEnabled()) continue;
      fn(*g);
      // Takes effect only after the loop, so other groups on the same object still count. Without
      // any group the alpha is 1 and the object interactable.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.Alpha(); });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

}  // namespace pv
