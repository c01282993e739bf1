/*
 * Keeps lesson progress and the last replay's name as single preference values, under keys built
 * from map and lesson index. A lesson with no entry reads as 0 stars and not passed.
 */
#include "core/LevelData.h"

#include "core/Prefs.h"
#include "core/PrefsKeys.h"

namespace pv {

void LevelData::SetLevelStars(int map, int levelIndex, int starsCount) {
  Prefs::SetInt(PrefsKeys::LevelStars(map, levelIndex), starsCount);
}
int LevelData::GetLevelStars(int map, int levelIndex) {
  return Prefs::GetInt(PrefsKeys::LevelStars(map, levelIndex), 0);
}
void LevelData::SetLevelPassed(int map, int levelIndex) {
  Prefs::SetInt(PrefsKeys::LevelPassed(map, levelIndex), 1);
}
// Only a stored 1 counts as passed.
bool LevelData::GetLevelPassed(int map, int levelIndex) {
  return Prefs::GetInt(PrefsKeys::LevelPassed(map, levelIndex), 0) == 1;
}
// IsLevelUnlocked returns true without reading this key.
void LevelData::UnlockLevel(int map, int index) {
  Prefs::SetInt(PrefsKeys::LevelUnlocked(map, index), 1);
}

void LevelData::SetLastReplayFileName(const std::string& filename) {
  Prefs::SetString(PrefsKeys::LAST_REPLAY, filename);
}
std::optional<std::string> LevelData::GetLastReplayFileName() {
  return Prefs::FindString(PrefsKeys::LAST_REPLAY);
}
// The flush covers the whole store, so changes left pending by earlier setters go out with it.
void LevelData::ClearLastReplay() {
  Prefs::DeleteKey(PrefsKeys::LAST_REPLAY);
  Prefs::Save();
}
void LevelData::Save() {
  Prefs::Save();
}

}  // namespace pv
