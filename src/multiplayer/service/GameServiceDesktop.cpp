#include "multiplayer/service/GameServiceDesktop.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "core/PlayerData.h"
#include "localization/Localizator.h"

namespace pv {

namespace {
// The account's login name, only to recognise it: earlier builds stored it as the display name.
std::string LoginName() {
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_name ? pw->pw_name : "";
}

// True when `name` is the login name. Login names hold no white space, and the names this build
// gives do ("PLAYER 1234"), so most runs never read the account database.
bool IsLoginName(const std::string& name) {
  if (name.empty() || std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }))
    return false;
  return name == LoginName();
}
}  // namespace

void GameServiceDesktop::Init() {
  EnsureIdentity();
}

void GameServiceDesktop::SignIn() {
  Complete(EnsureIdentity());
}

bool GameServiceDesktop::EnsureIdentity() {
  PlayerData& data = PlayerData::Instance();
  // A name equal to the login name was never the player's choice: earlier builds took it.
  const bool loginName = IsLoginName(data.playerName);
  if (!data.playerId.empty() && !data.playerName.empty() && !loginName) return true;
  if (data.playerId.empty()) data.playerId = MakePlayerId();
  if (data.playerName.empty() || loginName) data.playerName = DefaultName(data.playerId);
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

std::string GameServiceDesktop::DefaultName(const std::string& playerId) {
  uint32_t number = 0;
  for (unsigned char c : playerId) number = number * 31 + c;
  return Localizator::Instance().GetString(LANG::Key::PLAYER) + " " + std::to_string(1000 + number % 9000);
}

}  // namespace pv
