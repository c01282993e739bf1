/*
 * Swaps the paint of a body and can bring back the first one: both setters make sure that paint is
 * captured, change the fields and push them to the renderer through Apply.
 */
#include "platform/vehicle/VehicleBody.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pv {

void VehicleBody::Awake() {
  // The setters call this as well, so a later wake must not capture a changed paint.
  if (captured) return;
  if (auto* r = gameObject->GetComponent<MeshRenderer>()) {
    color = r->color;
    texture = r->texture;
  }
  factory = {color, texture};
  captured = true;
}

void VehicleBody::Apply() {
  if (auto* r = gameObject->GetComponent<MeshRenderer>()) {
    r->color = color;
    r->texture = texture;
  }
  ++paintVersion;
}

void VehicleBody::SetChangableColor(const VehiclePaint& paint) {
  Awake();  // a paint applied before the body woke must not become the factory paint
  color = paint.color;
  texture = paint.texture;
  Apply();
}

void VehicleBody::ResetAll() {
  Awake();
  color = factory.color;
  texture = factory.texture;
  Apply();
}

}  // namespace pv
