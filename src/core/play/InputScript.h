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
// (a bare array of entries is read the same). "duration" is how long the track lasts; without it,
// 10 s past the last entry. Values are clamped to their ranges; an unknown key, a wrong type, a
// time that is negative or not finite, or a file over 1 MB is refused with a message.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/vehicle/CarInput.h"

namespace pv {

class InputScript {
 public:
  static constexpr size_t MAX_FILE_BYTES = 1u << 20;
  static constexpr size_t MAX_ENTRIES = 100000;

  enum class Press { NONE, LEFT_BLINKER, RIGHT_BLINKER, SEATBELT };
  struct Entry {
    double time = 0;
    std::optional<float> throttle, brake, steering, handbrake;
    std::vector<Press> presses;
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

 private:
  const InputScript& script;
  size_t next = 0;
  CarInput held;
};

}  // namespace pv
