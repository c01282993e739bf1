#pragma once
// A scripted drive for headless play: timed entries that set the pedals and the steering (which
// then hold until changed) and press the blinker or seat-belt buttons. Times are game seconds from
// the press of the start button. The file is JSON:
//
//   { "duration": 30,
//     "inputs": [ { "time": 0,   "seatbelt": true },
//                 { "time": 0.5, "throttle": 0.6 },
//                 { "time": 4,   "steering": -0.3, "blinker": "left" },
//                 { "time": 9,   "throttle": 0, "brake": 1 } ] }
//
// "gear": "reverse" or "drive" asks the gearbox once for reverse or for drive (first), as the
// reverse key and the gear-up key do.
//
// In free ride "walk": [x, y] holds the on-foot stick (-1..1 each, camera-relative, y forward),
// "enter": true presses the enter button on foot or the exit button in the car, and "fuel": N
// sets the car's tank (0..100), so a track can run dry without driving for minutes.
//
// (a bare array of entries is read the same). "duration" is how long the track lasts; without it,
// 10 s past the last entry. Values are clamped to their ranges; an unknown key, a wrong type, a
// time that is negative or not finite, or a file over 1 MB is refused with a message.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/vehicle/CarInput.h"

namespace pv {

class InputScript {
 public:
  static constexpr size_t MAX_FILE_BYTES = 1u << 20;
  static constexpr size_t MAX_ENTRIES = 100000;

  enum class Press { NONE, LEFT_BLINKER, RIGHT_BLINKER, SEATBELT, ENTER_EXIT };
  enum class Gear { NONE, REVERSE, DRIVE };
  struct Entry {
    double time = 0;
    std::optional<float> throttle, brake, steering, handbrake, fuel;
    std::optional<Vector2> walk;
    std::vector<Press> presses;
    Gear gear = Gear::NONE;  // a one-shot gear request
  };

  std::vector<Entry> entries;  // in time order
  double duration = 0;         // seconds

  static std::optional<InputScript> Parse(const nlohmann::json& doc, std::string& error);
  static std::optional<InputScript> ParseText(const std::string& text, std::string& error);
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

// Plays a script into a car: the held values feed the car controller's input seam, the presses
// are handed out as they fall due.
class ScriptedCarInput : public CarInputSource {
 public:
  explicit ScriptedCarInput(const InputScript& script) : script(script) {}
  // Applies every entry due by `time` and returns their presses, oldest first.
  std::vector<InputScript::Press> Advance(double time);
  void Read(CarInput& out, float dt) override;
  bool Finished(double time) const { return time >= script.duration; }
  const CarInput& Held() const { return held; }
  Vector2 Walk() const { return walk; }
  // The tank level the entries due so far asked for, once; nothing otherwise.
  std::optional<float> TakeFuel() { return std::exchange(fuel, std::nullopt); }

 private:
  const InputScript& script;
  size_t next = 0;
  CarInput held;
  Vector2 walk{0};
  std::optional<float> fuel;
};

}  // namespace pv
