/*
 * Gives the minimap camera a perspective view on the highway map; an object that has no camera is
 * left as it is.
 */
#include "highway/HighwayMinimapSettings.h"

#include "core/MapSelector.h"
#include "core/PlayerSelection.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace pv {

void HighwayMinimapSettings::Awake() {
  if (PlayerSelection::Instance().map != MapSelector::MAP_HIGHWAY) GameObject::Destroy(this);
}

void HighwayMinimapSettings::Start() {
  if (Camera* camera = GetComponent<Camera>()) camera->orthographic = false;
}

}  // namespace pv
