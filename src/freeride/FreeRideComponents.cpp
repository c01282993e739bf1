#include "freeride/FreeRideComponents.h"

#include "freeride/Player.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv {

void RegisterFreeRideComponents() { ComponentRegistry::Get().Register<Player>("Player"); }

}  // namespace pv
