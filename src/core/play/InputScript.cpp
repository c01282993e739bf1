/*
 * Turns a JSON input track into a time-ordered list of entries and plays it back as car input.
 * Loading goes from file to text to JSON to checked entries, and each stage stops at the first
 * problem with a message. In playback, Advance moves due entries into the held state and Read
 * copies that state to the car, so Advance has to run first for an entry to count in the same
 * frame. The player keeps only a reference to its script, which must outlive it.
 */
#include "core/play/InputScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json/Json.h"
#include "platform/store/Files.h"

namespace pv {

namespace {

using nlohmann::json;

// A missing key succeeds and leaves `out` empty, which playback takes as "keep the held value".
// Out-of-range numbers are clamped rather than refused: a throttle of 1.5 becomes 1 and a steering
// of -3 becomes -1.
bool ReadNumber(const json& e, const char* key, double lo, double hi, std::optional<float>& out,
                std::string& error, size_t index) {
  auto it = e.find(key);
  if (it == e.end()) return true;
  // Finiteness is tested before clamping because std::clamp would let a NaN through unchanged.
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    error = "inputs[" + std::to_string(index) + "]." + key + ": expected a finite number";
    return false;
  }
  out = static_cast<float>(std::clamp(it->get<double>(), lo, hi));
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const json& doc, std::string& error) {
  const json* list = &doc;
  InputScript script;
  std::optional<double> duration;
  if (doc.is_object()) {
    // Unknown names are refused so that a misspelt key is reported instead of silently doing
    // nothing. "comment" is accepted but never read.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "inputs" && it.key() != "duration" && it.key() != "comment")
        return error = "unknown key \"" + it.key() + "\"", std::nullopt;
    auto d = doc.find("duration");
    if (d != doc.end()) {
      if (!d->is_number() || !std::isfinite(d->get<double>()) || d->get<double>() < 0)
        return error = "duration: expected seconds (a number, 0 or more)", std::nullopt;
      duration = d->get<double>();
    }
    auto in = doc.find("inputs");
    if (in == doc.end()) return error = "inputs: missing", std::nullopt;
    list = &*in;
  }
  if (!list->is_array()) return error = "inputs: expected an array of entries", std::nullopt;
  if (list->size() > MAX_ENTRIES) return error = "inputs: too many entries", std::nullopt;

  for (size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    const std::string at = "inputs[" + std::to_string(i) + "]";
    if (!e.is_object()) return error = at + ": expected an object", std::nullopt;
    for (auto it = e.begin(); it != e.end(); ++it) {
      static const char* KEYS[] = {"time",     "throttle", "brake", "steering", "handbrake", "blinker",
                                   "seatbelt", "walk",     "enter", "fuel",     "gear"};
      if (std::none_of(std::begin(KEYS), std::end(KEYS), [&](const char* k) { return it.key() == k; }))
        return error = at + ": unknown key \"" + it.key() + "\"", std::nullopt;
    }
    Entry entry;
    auto t = e.find("time");
    // The time is the one required key of an entry; everything else may be left out.
    if (t == e.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0)
      return error = at + ".time: expected seconds (a number, 0 or more)", std::nullopt;
    entry.time = t->get<double>();
    if (!ReadNumber(e, "throttle", 0, 1, entry.throttle, error, i) ||
        !ReadNumber(e, "brake", 0, 1, entry.brake, error, i) ||
        !ReadNumber(e, "steering", -1, 1, entry.steering, error, i) ||
        !ReadNumber(e, "handbrake", 0, 1, entry.handbrake, error, i) ||
        !ReadNumber(e, "fuel", 0, 100, entry.fuel, error, i))
      return std::nullopt;
    // Comparing with a string literal is simply false for a number or a bool, so wrong types end
    // in the same error as wrong words.
    if (auto b = e.find("blinker"); b != e.end()) {
      if (*b == "left")
        entry.presses.push_back(Press::LEFT_BLINKER);
      else if (*b == "right")
        entry.presses.push_back(Press::RIGHT_BLINKER);
      else
        return error = at + ".blinker: expected \"left\" or \"right\"", std::nullopt;
    }
    if (auto g = e.find("gear"); g != e.end()) {
      if (*g == "reverse")
        entry.gear = Gear::REVERSE;
      else if (*g == "drive")
        entry.gear = Gear::DRIVE;
      else
        return error = at + ".gear: expected \"reverse\" or \"drive\"", std::nullopt;
    }
    if (auto s = e.find("seatbelt"); s != e.end()) {
      if (!s->is_boolean()) return error = at + ".seatbelt: expected true or false", std::nullopt;
      // The entry stands for a press of the button, not a belt state, so false is valid but adds
      // nothing.
      if (s->get<bool>()) entry.presses.push_back(Press::SEATBELT);
    }
    if (auto w = e.find("walk"); w != e.end()) {
      // The array and size tests come first because the indexing after them relies on both.
      if (!w->is_array() || w->size() != 2 || !(*w)[0].is_number() || !(*w)[1].is_number() ||
          !std::isfinite((*w)[0].get<double>()) || !std::isfinite((*w)[1].get<double>()))
        return error = at + ".walk: expected [x, y], two finite numbers", std::nullopt;
      entry.walk = Vector2(static_cast<float>(std::clamp((*w)[0].get<double>(), -1.0, 1.0)),
                           static_cast<float>(std::clamp((*w)[1].get<double>(), -1.0, 1.0)));
    }
    if (auto s = e.find("enter"); s != e.end()) {
      if (!s->is_boolean()) return error = at + ".enter: expected true or false", std::nullopt;
      if (s->get<bool>()) entry.presses.push_back(Press::ENTER_EXIT);
    }
    script.entries.push_back(std::move(entry));
  }
  // Advance stops at the first entry that is not yet due, so the list must be in time order. The
  // stable sort keeps file order for equal times, which lets the later of two such entries win.
  std::stable_sort(script.entries.begin(), script.entries.end(),
                   [](const Entry& a, const Entry& b) { return a.time < b.time; });
  double last = script.entries.empty() ? 0 : script.entries.back().time;
  // With the last entry at 4 s the default is 14 s, and with no entries it is 10 s. A given
  // duration may be shorter than the last entry's time; Finished then turns true before that entry
  // is due.
  script.duration = duration.value_or(last + 10);
  return script;
}

// The size is checked before parsing, so an oversized text costs no parse work.
std::optional<InputScript> InputScript::ParseText(const std::string& text, std::string& error) {
  if (text.size() > MAX_FILE_BYTES) return error = "input track over 1 MB", std::nullopt;
  Result<nlohmann::json> doc = JsonParse(text, JsonLimits{MAX_FILE_BYTES});
  if (!doc) return error = "input track is not JSON: " + doc.error(), std::nullopt;
  return Parse(*doc, error);
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  Result<std::string> text = Files::ReadText(path, MAX_FILE_BYTES);
  if (!text) return error = "cannot read the input track: " + text.error(), std::nullopt;
  auto script = ParseText(*text, error);
  if (!script) error = path + ": " + error;
  return script;
}

// The cursor only moves forward, so each entry is applied once. A long frame catches up in one
// call: with entries at 1.0 and 1.5, a call at 1.6 applies both, keeps the later held values and
// returns the presses of both.
std::vector<InputScript::Press> ScriptedCarInput::Advance(double time) {
  std::vector<InputScript::Press> presses;
  for (; next < script.entries.size() && script.entries[next].time <= time; ++next) {
    const auto& e = script.entries[next];
    if (e.throttle) held.throttle = *e.throttle;
    if (e.brake) held.brake = *e.brake;
    if (e.steering) held.steering = *e.steering;
    if (e.handbrake) held.handbrake = *e.handbrake;
    if (e.walk) walk = *e.walk;
    if (e.fuel) fuel = *e.fuel;
    if (e.gear == InputScript::Gear::REVERSE) held.reverse = true;
    if (e.gear == InputScript::Gear::DRIVE) held.gearUp = true;
    presses.insert(presses.end(), e.presses.begin(), e.presses.end());
  }
  return presses;
}

// The flags are cleared after the copy, so a gear request reaches exactly one Read while pedals
// and steering carry on.
void ScriptedCarInput::Read(CarInput& out, float dt) {
  out = held;
  held.reverse = held.gearUp = false;  // gear requests are one-shots
}

}  // namespace pv
