/*
 * Builds the store keys that depend on a map, level, car or coin by joining fixed text with the
 * given parts. Saved progress is found again only by the same spelling, so changing a piece of
 * text orphans existing values.
 */
#include "core/PrefsKeys.h"

#include "core/MapSelector.h"

namespace pv {

std::string PrefsKeys::MapPrefix(int map) {
  std::string name = MapSelector::GetMapName(map);
  // Level 2 is "level_2" in the city but "country_level_2" on the country map.
  return name == "city" ? std::string() : name + "_";
}

std::string PrefsKeys::LevelStars(int map, int level) {
  return MapPrefix(map) + "level_stars_" + std::to_string(level);
}
std::string PrefsKeys::LevelPassed(int map, int level) {
  return MapPrefix(map) + "level_passed_" + std::to_string(level);
}
std::string PrefsKeys::LevelUnlocked(int map, int level) {
  return MapPrefix(map) + "level_" + std::to_string(level);
}
std::string PrefsKeys::VehicleUnlocked(std::string_view vehicleId) {
  return std::string(vehicleId);
}
std::string PrefsKeys::VehicleColor(std::string_view vehicleId) {
  return "vehicle_" + std::string(vehicleId) + "_color";
}
std::string PrefsKeys::VehicleWheels(std::string_view vehicleId) {
  return "vehicle_" + std::string(vehicleId) + "_wheels";
}
std::string PrefsKeys::CoinCollected(std::string_view mapSceneName, std::string_view coinId) {
  // Scene "city" and coin "7" give "coin_collected_city:c7".
  return "coin_collected_" + std::string(mapSceneName) + ":c" + std::string(coinId);
}

}  // namespace pv
