/*
 * Tags its own object on Awake, the tag by which SpeedLimitDetect recognises a limit volume.
 */
#include "rules/SpeedLimit.h"

#include "platform/scene/GameObject.h"

namespace pv {

void SpeedLimit::Awake() {
  gameObject->tag = TAG;
}

}  // namespace pv
