#pragma once
// The map table: four maps, the scenes that make up each map and its lessons, and the number of
// lessons per map. A map is its index 0..3; any other index is treated as the city.
#include <array>
#include <cstdint>
#include <string>

namespace pv {

class MapSelector {
 public:
  static constexpr int32_t MAP_CITY = 0;
  static constexpr int32_t MAP_COUNTRY = 1;
  static constexpr int32_t MAP_HIGHWAY = 2;
  static constexpr int32_t MAP_4 = 3;
  static constexpr int32_t MAP_COUNT = 4;
  // Lessons per map, indexed by map index. The last lesson of a map is its final exam.
  static constexpr std::array<int32_t, MAP_COUNT> LEVELS_COUNT{24, 24, 12, 24};

  static bool IsValidMap(int map) { return map >= 0 && map < MAP_COUNT; }
  // "city", "country", "highway", "map4"; "city" for an index outside the table.
  static std::string GetMapName(int map);
  // "", "C", "H", "M4"; empty for an index outside the table.
  static std::string GetMapLevelPrefix(int map);
  // Lessons of the map; the city's count for an index outside the table.
  static int32_t LevelsCount(int map);
  // Lesson scene of career and multiplayer drives: prefix + "L" + level ("L0", "CL23", "M4L5").
  static std::string GetLessonSceneName(int map, int level);
  // Free-ride scene: prefix + "free" ("free", "Cfree", "Hfree", "M4free").
  static std::string GetFreeRideSceneName(int map);
  // True for the last lesson of the map.
  static bool IsFinalExam(int map, int level);
};

}  // namespace pv
