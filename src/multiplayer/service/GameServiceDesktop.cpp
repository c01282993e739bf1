#include "multiplayer/service/GameServiceDesktop.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "core/PlayerData.h"

namespace pv {

void GameServiceDesktop::Init() {
  EnsureIdentity();
}

void GameServiceDesktop::SignIn() {
  Complete(EnsureIdentity());
}

bool GameServiceDesktop::EnsureIdentity() {
  PlayerData& data = PlayerData::Instance();
  if (!data.playerId.empty()) return true;
  data.playerId = MakePlayerId();
  if (data.playerName.empty()) data.playerName = SystemUserName();
  data.Save();
  Log("new local player " + data.playerName);
  return true;
}

void GameServiceDesktop::SendScoreToLeaderboard(const std::string& leaderboardId, int64_t score) {
  bestScore = std::max(bestScore, score);
  Log("score sent to leaderboard");
}

void GameServiceDesktop::ShowLeaderboard(const std::string& leaderboardId) {
  Log("showing leaderboard");
}

std::string GameServiceDesktop::MakePlayerId() {
  std::random_device source;
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    uint32_t word = source();
    for (int j = 0; j < 4; ++j) {
      id += HEX[(word >> 4) & 0xF];
      id += HEX[word & 0xF];
      word >>= 8;
    }
  }
  return id;
}

std::string GameServiceDesktop::SystemUserName() {
  // The account's name first; the environment only when the account database has none.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  for (const char* name : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "player";
}

}  // namespace pv
