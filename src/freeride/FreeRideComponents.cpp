#include "freeride/FreeRideComponents.h"

#include "freeride/MinimapRender.h"
#include "freeride/POI.h"
#include "freeride/PlayerIndicator.h"
#include "freeride/TargetIndicator.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv {

void RegisterFreeRideComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<PlayerIndicator>("PlayerIndicator").Field("player", &PlayerIndicator::player);
  r.Register<POI>("POI")
      .Field("target", &POI::target)
      .Field("stickyDistanceTreshold", &POI::stickyDistanceTreshold);
  r.Register<TargetIndicator>("TargetIndicator")
      .Field("player", &TargetIndicator::player)
      .Field("target", &TargetIndicator::target)
      .Field("minimapCameraRadius", &TargetIndicator::minimapCameraRadius);
  r.Register<MinimapRender>("MinimapRender");
}

}  // namespace pv
