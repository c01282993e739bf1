/*
 * Tags the stop-sign volume and tells which half of it a world point lies in.
 */
#include "rules/StopController.h"

#include "platform/scene/GameObject.h"

namespace pv {

void StopController::Awake() {
  gameObject->tag = TAG;
}

bool StopController::IsFrontalEnter(const Transform& volume, const Vector3& position) {
  // A point on the middle plane, z = 0, counts as the front.
  return volume.InverseTransformPoint(position).z >= 0;
}

}  // namespace pv
