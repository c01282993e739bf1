/*
 * Holds compile-time constants that are read without an instance.
 */
#pragma once
// Fixed values of this build.
#include <cstdint>

namespace pv {

struct GameSettings {
  static constexpr const char* identifier = "com.kelvara.pavolette";
  // The id at the end repeats identifier, so the two have to change together.
  static constexpr const char* storeUrl =
      "https://play.google.com/store/apps/details?id=com.kelvara.pavolette";
  static constexpr int32_t version = 47;
  static constexpr const char* versionName = "20190411";
  static constexpr const char* leaderboardID = "pavolette_total_xp";
};

}  // namespace pv
