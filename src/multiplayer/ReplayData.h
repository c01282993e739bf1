#pragma once
// One recorded drive and its samples; also the body exchanged with the match service. The text
// form is compact JSON with the keys in the order of the fields below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

// One sample of the recorded car's root.
struct PlayerTransform {
  Vector3 position{0, 0, 0};        // world position, world units
  Quaternion rotation{1, 0, 0, 0};  // world rotation (w, x, y, z in glm's constructor)
  float timeDelta = 0;              // game seconds since the previous sample (or the start)

  PlayerTransform() = default;
  PlayerTransform(const Vector3& position, const Quaternion& rotation, float timeDelta)
      : position(position), rotation(rotation), timeDelta(timeDelta) {}
  bool operator==(const PlayerTransform&) const = default;
};

class ReplayData {
 public:
  // Largest replay text accepted; a lesson of half an hour at 60 frames a second is far below it.
  static constexpr size_t MAX_TEXT_BYTES = 16u << 20;
  // Most samples a replay may hold, as the match service allows: a sample every fifth frame of
  // twenty minutes at fifty frames a second.
  static constexpr size_t MAX_SAMPLES = 12000;

  std::string playerId;  // may be empty in a local file, always filled on upload
  std::string playerName;
  int32_t vehicleId = 0;     // index in the vehicle table
  int32_t activeColor = 0;   // custom paint index, -1 = factory paint
  int32_t activeWheels = 0;  // custom wheel index, -1 = stock wheels
  std::string licencePlate;  // upper case
  int32_t map = 0;
  int32_t level = 0;
  int32_t xp = 0;  // score of the drive; multiplayer winners are decided on it
  std::vector<PlayerTransform> Transforms;

  bool operator==(const ReplayData&) const = default;

  std::string ToJSON() const;
  // Keys are matched by name: a missing key leaves its field at the initial value, unknown keys
  // are ignored. Text that is not a JSON object, is too large, holds more than MAX_SAMPLES
  // samples, a number that is not a finite float, a negative time step, or a map, level or car
  // outside the game's tables gives an empty record and a log line. A time step of 0 is kept: the
  // recorder writes it while the game is paused.
  static ReplayData FromJSON(std::string_view jsonData);
  // As FromJSON, but nothing when the text is not a usable replay.
  static std::optional<ReplayData> TryFromJSON(std::string_view jsonData);
};

}  // namespace pv
