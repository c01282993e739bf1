/*
 * Hands its transform to the projector while still parented, then detaches it; without a projector
 * nothing changes.
 */
#include "menus/VehicleShadow.h"

#include "menus/ShadowProjector.h"
#include "platform/scene/Transform.h"

namespace pv {

void VehicleShadow::Start() {
  if (!ShadowProjector::Instance) return;
  ShadowProjector::Instance->Init(transform);
  transform->SetParent(nullptr);
}

}  // namespace pv
