/*
 * Replays car input one entry per read, records it and converts it to and from JSON. Playback and
 * recording share the steps vector: the recorder appends what its source returned, and the cursor
 * walks the entries afterwards. Playback ignores the time step, so one read must mean one fixed
 * step.
 */
#include "platform/vehicle/InputTrack.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pv {

void InputTrack::Read(CarInput& out, float) {
  if (steps.empty() || (!loop && cursor >= steps.size())) {
    out = CarInput{};
    out.brake = 1;
    return;
  }
  if (cursor >= steps.size()) cursor = 0;
  out = steps[cursor++];
}

nlohmann::json InputTrack::ToJson() const {
  nlohmann::json a = nlohmann::json::array();
  for (const CarInput& s : steps) {
    // Gear up together with reverse gives 1 + 8 = 9.
    int flags = (s.gearUp ? 1 : 0) | (s.gearDown ? 2 : 0) | (s.neutral ? 4 : 0) | (s.reverse ? 8 : 0);
    a.push_back({s.throttle, s.brake, s.steering, s.handbrake, flags});
  }
  return a;
}

bool InputTrack::FromJson(const nlohmann::json& j) {
  steps.clear();
  cursor = 0;
  if (!j.is_array()) return false;
  // Gathered aside, so a bad entry halfway leaves no partial track behind.
  std::vector<CarInput> out;
  out.reserve(j.size());
  for (const auto& e : j) {
    if (!e.is_array() || e.size() != 5) return false;
    for (size_t i = 0; i < 4; ++i)
      if (!e[i].is_number() || !std::isfinite(e[i].get<double>())) return false;
    if (!e[4].is_number_integer()) return false;
    CarInput s;
    s.throttle = e[0].get<float>();
    s.brake = e[1].get<float>();
    s.steering = e[2].get<float>();
    s.handbrake = e[3].get<float>();
    int f = e[4].get<int>();
    s.gearUp = f & 1;
    s.gearDown = f & 2;
    s.neutral = f & 4;
    s.reverse = f & 8;
    out.push_back(s.Clamped());
  }
  steps = std::move(out);
  return true;
}

void InputRecorder::Read(CarInput& out, float dt) {
  source.Read(out, dt);
  track.steps.push_back(out);
}

}  // namespace pv
