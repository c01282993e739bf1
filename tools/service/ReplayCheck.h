#pragma once
// The strict reading of an uploaded or seeded replay. The game's own reader forgives missing keys;
// the service does not: it stores only records that every client can race against, and writes
// them back in the game's compact form, so nothing it hands out is larger or odder than a drive.
#include <cstddef>
#include <string>
#include <string_view>

#include "multiplayer/ReplayData.h"

namespace pv::service {

struct ReplayLimits {
  size_t maxSamples = 12000;
  float maxTimeDelta = 2.0f;  // seconds between two samples; a sample comes every fifth frame
  // Fastest car of the table, with a margin of a tenth on top (metres per second).
  float maxSpeed = 1.1f * 330.0f / 3.6f;
  size_t maxIdBytes = 64;
  size_t maxNameBytes = 64;
  size_t maxPlateBytes = 32;
};

struct ReplayCheckResult {
  bool ok = false;
  std::string error;  // why it was refused, for the answer and the log
  ReplayData data;
};

class ReplayCheck {
 public:
  static ReplayCheckResult Check(std::string_view text, const ReplayLimits& limits = {});
  // A map index of the table and a lesson of that map.
  static bool IsValidLesson(int map, int level);
  // Valid UTF-8 of at most maxBytes bytes without control characters.
  static bool IsCleanText(std::string_view text, size_t maxBytes);
};

}  // namespace pv::service
