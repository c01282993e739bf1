#include "core/hud/HUDSpeedometer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

std::string HUDSpeedometer::SpeedText(float kmh) {
  if (!std::isfinite(kmh) || kmh < 0) kmh = 0;
  // Whole km/h, cut like a dial's needle: a car rolling at 0.6 km/h shows 0.
  return std::to_string(static_cast<int>(std::min(kmh, 999.0f)));
}

std::string HUDSpeedometer::GearText(int gear) {
  return gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear);
}

void HUDSpeedometer::Update() {
  if (!car || car->IsDestroyed()) {
    car = nullptr;
    // The car is spawned after the interface starts; look again now and then, not every frame.
    searchTimer -= Time::UnscaledDeltaTime();
    if (searchTimer > 0) return;
    searchTimer = 0.5f;
    if (GameObject* p = GameObject::FindWithTag("Player")) car = p->GetComponent<KVR_CarController>();
    if (!car) return;
  }
  const float kmh = car->GetSpeed();
  if (speedLabel) speedLabel->text = SpeedText(kmh);
  if (gearLabel) gearLabel->text = GearText(car->currentGear);
  if (dial && fullScale > 0) dial->SetFillAmount(kmh / fullScale);
}

}  // namespace pv
