/*
 * Records a drive as an input track that InputScript can read back. Note stores an entry only when
 * something changed or was pressed, ToText turns the entries into JSON, and Write saves that text.
 */
#include "core/play/TrackRecorder.h"

#include <nlohmann/json.hpp>

#include "platform/store/Files.h"

namespace pv {

void TrackRecorder::Note(double time, const CarInput& held, const std::vector<InputScript::Press>& presses) {
  // The first call is always recorded, with all four values. Gear flags are not compared with the
  // last state, because each raised flag is a new request.
  const bool changed = !any || held.throttle != last.throttle || held.brake != last.brake ||
                       held.steering != last.steering || held.handbrake != last.handbrake || held.reverse ||
                       held.gearUp;
  if (!changed && presses.empty()) return;
  InputScript::Entry e;
  e.time = time;
  // Only changed values are set: if the throttle goes from 0.6 to 0 while the rest holds, the
  // entry carries the throttle alone.
  if (!any || held.throttle != last.throttle) e.throttle = held.throttle;
  if (!any || held.brake != last.brake) e.brake = held.brake;
  if (!any || held.steering != last.steering) e.steering = held.steering;
  if (!any || held.handbrake != last.handbrake) e.handbrake = held.handbrake;
  e.presses = presses;
  e.gear = held.reverse  ? InputScript::Gear::REVERSE
           : held.gearUp ? InputScript::Gear::DRIVE
                         : InputScript::Gear::NONE;
  entries.push_back(std::move(e));
  last = held;
  any = true;
}

std::string TrackRecorder::ToText(double duration) const {
  // An explicit array makes an empty recording come out as [] rather than null, which Parse would
  // refuse.
  nlohmann::json inputs = nlohmann::json::array();
  for (const InputScript::Entry& e : entries) {
    nlohmann::json j;
    j["time"] = e.time;
    if (e.throttle) j["throttle"] = *e.throttle;
    if (e.brake) j["brake"] = *e.brake;
    if (e.steering) j["steering"] = *e.steering;
    if (e.handbrake) j["handbrake"] = *e.handbrake;
    if (e.gear != InputScript::Gear::NONE)
      j["gear"] = e.gear == InputScript::Gear::REVERSE ? "reverse" : "drive";
    for (InputScript::Press p : e.presses) {
      if (p == InputScript::Press::LEFT_BLINKER) j["blinker"] = "left";
      if (p == InputScript::Press::RIGHT_BLINKER) j["blinker"] = "right";
      if (p == InputScript::Press::SEATBELT) j["seatbelt"] = true;
    }
    inputs.push_back(std::move(j));
  }
  // Writing the duration keeps a replay from falling back to 10 s past the last entry.
  return nlohmann::json{{"duration", duration}, {"inputs", inputs}}.dump() + "\n";
}

bool TrackRecorder::Write(const std::string& path, double duration, std::string& error) const {
  Status done = Files::WriteText(path, ToText(duration));
  if (!done) return error = "cannot write the input track " + path + ": " + done.error(), false;
  return true;
}

}  // namespace pv
