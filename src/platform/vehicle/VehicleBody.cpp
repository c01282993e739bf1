#include "platform/vehicle/VehicleBody.h"

namespace pv {

void VehicleBody::Awake() {
  if (captured) return;
  factory = {color, texture};
  captured = true;
}

void VehicleBody::SetChangableColor(const VehiclePaint& paint) {
  Awake();  // a paint applied before the body woke must not become the factory paint
  color = paint.color;
  texture = paint.texture;
  ++paintVersion;
}

void VehicleBody::ResetAll() {
  Awake();
  color = factory.color;
  texture = factory.texture;
  ++paintVersion;
}

}  // namespace pv
