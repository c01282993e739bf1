#pragma once
// Per-level progress keys and the last-replay marker. None of the setters flushes the store; the
// level-completion sequence flushes once at its end.
#include <optional>
#include <string>

namespace pv {

class LevelData {
 public:
  // Overwrites: a later completion with fewer stars lowers the count.
  static void SetLevelStars(int map, int levelIndex, int starsCount);
  static int GetLevelStars(int map, int levelIndex);
  static void SetLevelPassed(int map, int levelIndex);
  static bool GetLevelPassed(int map, int levelIndex);
  static void UnlockLevel(int map, int index);
  // Every level of every map is playable.
  static bool IsLevelUnlocked(int map, int index) { return true; }

  // File name (not path) of the last saved replay, e.g. "M0L3.rp".
  static void SetLastReplayFileName(const std::string& filename);
  static std::optional<std::string> GetLastReplayFileName();
  // Deletes the marker, then flushes the store.
  static void ClearLastReplay();
  // Flushes the store.
  static void Save();
};

}  // namespace pv
