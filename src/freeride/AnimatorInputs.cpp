#include "freeride/AnimatorInputs.h"

#include "platform/scene/GameObject.h"
#include "traffic/PedestrianWalk.h"

namespace pv {

void AnimatorInputs::Apply(GameObject* figure, float horizontal, float vertical, float magnitude,
                           bool crouching) {
  (void)horizontal;
  (void)vertical;
  (void)crouching;  // the figure has no crouched pose; the slower speed is the whole difference
  if (!figure) return;
  if (auto* walk = figure->GetComponentInChildren<PedestrianWalk>(true))
    walk->SetBool(PedestrianWalk::WALK, magnitude > WALK_THRESHOLD);
}

void AnimationFinisher::DisableMe() {
  gameObject->SetActive(false);
}

}  // namespace pv
