/*
 * Answers map questions from tables indexed by map and builds scene names from the map's prefix.
 */
#include "core/MapSelector.h"

namespace pv {

namespace {
// Entries follow the order of the MAP_ constants.
constexpr const char* NAMES[MapSelector::MAP_COUNT] = {"city", "country", "highway", "map4"};
constexpr const char* PREFIXES[MapSelector::MAP_COUNT] = {"", "C", "H", "M4"};
}  // namespace

std::string MapSelector::GetMapName(int map) {
  return IsValidMap(map) ? NAMES[map] : NAMES[MAP_CITY];
}
std::string MapSelector::GetMapLevelPrefix(int map) {
  // The city's prefix is empty too, so map 9, level 3 gives the city scene "L3".
  return IsValidMap(map) ? PREFIXES[map] : "";
}
int32_t MapSelector::LevelsCount(int map) {
  return LEVELS_COUNT[IsValidMap(map) ? map : MAP_CITY];
}
std::string MapSelector::GetLessonSceneName(int map, int level) {
  return GetMapLevelPrefix(map) + "L" + std::to_string(level);
}
std::string MapSelector::GetFreeRideSceneName(int map) {
  return GetMapLevelPrefix(map) + "free";
}
bool MapSelector::IsFinalExam(int map, int level) {
  // Levels count from 0: the highway's 12 lessons end at 11.
  return level == LevelsCount(map) - 1;
}

}  // namespace pv
