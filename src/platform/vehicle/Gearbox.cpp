/*
 * Keeps the selected gear, where -1 is reverse, 0 neutral and 1 upwards forward. Accepted requests
 * and automatic shifts go through Change, which starts the timer that Update runs down. ForceGear
 * sets a gear with no shift time.
 */
#include "platform/vehicle/Gearbox.h"

#include <algorithm>

namespace pv {
namespace {
constexpr float REVERSE_SPEED_LIMIT_KMH = 5;
}  // namespace

float Gearbox::RatioOf(int g) const {
  if (g < 0) return -reverseRatio * finalDrive;
  if (g == 0 || ratios.empty()) return 0;
  // Gear 1 reads index 0; a gear past the end uses the last ratio.
  return ratios[std::min<size_t>(g, ratios.size()) - 1] * finalDrive;
}

void Gearbox::Change(int g) {
  g = std::clamp(g, -1, GearCount());
  // Asking for the present gear must not restart the shift timer.
  if (g == gear) return;
  gear = g;
  shiftTimer = shiftTime;
}

void Gearbox::ForceGear(int g) {
  gear = std::clamp(g, -1, GearCount());
  shiftTimer = 0;
}

bool Gearbox::ShiftUp(float forwardSpeedKmh) {
  // From neutral or reverse, rolling back at 8 km/h refuses a forward gear, at 3 allows it.
  if (gear <= 0 && forwardSpeedKmh < -REVERSE_SPEED_LIMIT_KMH) return false;
  if (automatic) {
    if (gear > 0) return false;
    Change(1);
    return true;
  }
  if (gear >= GearCount()) return false;
  Change(gear + 1);
  return true;
}

bool Gearbox::ShiftDown(float forwardSpeedKmh) {
  // In an automatic, down means from forward to reverse.
  if (automatic) return gear > 0 && SetReverse(forwardSpeedKmh);
  if (gear <= -1) return false;
  if (gear == 0 && forwardSpeedKmh > REVERSE_SPEED_LIMIT_KMH) return false;
  Change(gear - 1);
  return true;
}

bool Gearbox::SetNeutral() {
  if (gear == 0) return false;
  Change(0);
  return true;
}

bool Gearbox::SetReverse(float forwardSpeedKmh) {
  if (gear == -1 || forwardSpeedKmh > REVERSE_SPEED_LIMIT_KMH) return false;
  Change(-1);
  return true;
}

void Gearbox::Update(float dt, float wheelRpm) {
  if (shiftTimer > 0) {
    shiftTimer = std::max(0.0f, shiftTimer - dt);
    // The step that ends a shift picks no new gear either.
    return;
  }
  if (!automatic || gear <= 0) return;
  float rpm = wheelRpm * RatioOf(gear);
  if (rpm > shiftUpRpm && gear < GearCount()) {
    Change(gear + 1);
  } else if (gear > 1) {
    // With shiftUpRpm at 6000, the lower gear must turn below 5100.
    float lowerRpm = wheelRpm * RatioOf(gear - 1);
    // Change down only when the lower gear keeps clear of the change-up point, so it does not hunt.
    if (rpm < shiftDownRpm && lowerRpm < shiftUpRpm * 0.85f) Change(gear - 1);
  }
}

}  // namespace pv
