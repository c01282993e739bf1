#include "core/CoreComponents.h"

#include "core/KVR_ChangableColorAsset.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv {

void RegisterCoreComponents() {
  ComponentRegistry::Get()
      .Register<KVR_ChangableColorAsset>("KVR_ChangableColorAsset")
      .Field("colors", &KVR_ChangableColorAsset::colors)
      .Field("textures", &KVR_ChangableColorAsset::textures);
}

}  // namespace pv
