#pragma once
// What the multiplayer and service tests share: a plain drive, a fresh game state, and talking to
// 127.0.0.1 whatever proxy the environment names.
#include <cstdlib>
#include <string>

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "multiplayer/ReplayData.h"
#include "multiplayer/ReplayFile.h"

namespace pv::test {

// A drive along +z on the lesson: `samples` samples a metre apart, a tenth of a second between.
inline ReplayData StraightDrive(int map, int level, int xp, int samples = 10) {
  ReplayData d;
  d.playerName = "driver";
  d.licencePlate = "PV 7";
  d.map = map;
  d.level = level;
  d.xp = xp;
  for (int i = 0; i < samples; ++i)
    d.Transforms.emplace_back(Vector3(0, 0, static_cast<float>(i)), Quaternion(1, 0, 0, 0), 0.1f);
  return d;
}

// An empty store, fresh player records and the data folder at `folder` (empty: unset).
inline void FreshGame(const std::string& folder) {
  Prefs::SetBackend(nullptr);
  PlayerData::Reset();
  PlayerSelection::Reset();
  ReplayFile::SetDataFolder(folder);
}

inline const bool PROXIES_CLEARED = [] {
  for (const char* v : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY", "HTTPS_PROXY"}) ::unsetenv(v);
  return true;
}();

}  // namespace pv::test
