#pragma once
// Every key the game keeps in the preference store. Fixed keys are constants; keys that carry a
// map, level, car or coin are built by the functions below so the spelling lives in one place.
#include <string>
#include <string_view>

namespace pv {

struct PrefsKeys {
  // Player record (string, string, int, int, bool, int, int, bool).
  static constexpr const char* PLAYER_ID = "player_id";
  static constexpr const char* PLAYER_NAME = "player_name";
  static constexpr const char* XP = "xp_level";
  static constexpr const char* MONEY = "money";
  static constexpr const char* SOUNDS = "sounds";
  static constexpr const char* STEERING = "prefs_steering";
  static constexpr const char* GEARBOX = "prefs_gearbox";
  static constexpr const char* TOS = "tos_accepted";
  // String: file name of the last saved replay; absent when there is nothing to upload.
  static constexpr const char* LAST_REPLAY = "last_replay";
  // Int: the chosen language, -1 (or absent) when none was chosen yet.
  static constexpr const char* LANG = "prefs_lang";
  // String: number-plate text in upper case, shared by every car.
  static constexpr const char* LICENCE_PLATE = "licence_plate";
  // Int: number of game starts; int: the review prompt was answered.
  static constexpr const char* GAME_START_COUNT = "game_start_count";
  static constexpr const char* REVIEW_ALREADY_DONE = "review_already_done";
  // Int 1: the one-time video reward has been taken.
  static constexpr const char* VIDEO_CONSUMED = "video_consumed";
  // Int 1: the rating reward has been earned.
  static constexpr const char* IS_CAN_SHOW = "isCanShow";

  // Defaults of the keys above where they are not 0 or empty.
  static constexpr int STEERING_DEFAULT = 2;  // ARROWS
  static constexpr int GEARBOX_DEFAULT = 1;   // AUTOMATIC
  static constexpr int LANG_DEFAULT = -1;     // not set
  static constexpr const char* LICENCE_PLATE_DEFAULT = "冒险家";

  // Empty for the city and for any index outside the map table, else map scene name + "_":
  // "country_", "highway_", "map4_".
  static std::string MapPrefix(int map);
  // Int 0..3: stars of the last completion.
  static std::string LevelStars(int map, int level);
  // Int 1: the level was passed.
  static std::string LevelPassed(int map, int level);
  // Int 1: the level was made available.
  static std::string LevelUnlocked(int map, int level);
  // Int 1: the car is unlocked; the key is the car's id itself.
  static std::string VehicleUnlocked(std::string_view vehicleId);
  // Int: custom paint index, -1 = factory paint.
  static std::string VehicleColor(std::string_view vehicleId);
  // Int: custom wheel index, -1 = stock wheels.
  static std::string VehicleWheels(std::string_view vehicleId);
  // Int 1: the hidden coin was picked up.
  static std::string CoinCollected(std::string_view mapSceneName, std::string_view coinId);
};

}  // namespace pv
