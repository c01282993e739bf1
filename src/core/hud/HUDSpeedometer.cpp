#include "core/hud/HUDSpeedometer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

namespace {

// What the labels show, written into `out`; the length.
size_t WriteSpeed(float kmh, char (&out)[4]) {
  if (!std::isfinite(kmh) || kmh < 0) kmh = 0;
  // Whole km/h, cut like a dial's needle: a car rolling at 0.6 km/h shows 0.
  return static_cast<size_t>(std::to_chars(out, out + 4, static_cast<int>(std::min(kmh, 999.0f))).ptr - out);
}

size_t WriteGear(int gear, char (&out)[12]) {
  if (gear <= 0) {
    out[0] = gear < 0 ? 'R' : 'N';
    return 1;
  }
  return static_cast<size_t>(std::to_chars(out, out + 12, gear).ptr - out);
}

// The labels change a few times a second: a label is written only when its text changes.
void Show(Text* label, std::string_view shown) {
  if (label && label->text != shown) label->text.assign(shown);
}

}  // namespace

std::string HUDSpeedometer::SpeedText(float kmh) {
  char out[4];
  return std::string(out, WriteSpeed(kmh, out));
}

std::string HUDSpeedometer::GearText(int gear) {
  char out[12];
  return std::string(out, WriteGear(gear, out));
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
  char speed[4], gear[12];
  Show(speedLabel, std::string_view(speed, WriteSpeed(kmh, speed)));
  Show(gearLabel, std::string_view(gear, WriteGear(car->currentGear, gear)));
  if (dial && fullScale > 0) dial->SetFillAmount(kmh / fullScale);
}

}  // namespace pv
