/*
 * Copies the chosen colour to the matching renderers once, so changing it after Awake repaints
 * nothing.
 */
#include "traffic/TrafficPaint.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pv {

void TrafficPaint::Awake() {
  for (MeshRenderer* r : gameObject->GetComponentsInChildren<MeshRenderer>(true))
    if (r->gameObject->name == PAINTED) r->color = color;
}

}  // namespace pv
