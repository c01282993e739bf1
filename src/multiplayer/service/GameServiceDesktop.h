#pragma once
// Desktop: a local identity. A random id is made once and kept in the player record. The display
// name is the player's own choice; until one is made it is the localized word for player and a
// number taken from the id, so nothing about the computer or its account is ever published.
// Scores stay on this machine (the best one is kept in memory).
#include "multiplayer/service/GameService.h"

namespace pv {

class GameServiceDesktop : public GameService {
 public:
  void Init() override;
  void SignIn() override;
  void SendScoreToLeaderboard(const std::string& leaderboardId, int64_t score) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;

  int64_t BestScore() const { return bestScore; }
  // 32 hex digits from the system's random source.
  static std::string MakePlayerId();
  // The localized word for player and four digits from the id ("玩家 4821").
  static std::string DefaultName(const std::string& playerId);

 private:
  // Makes and saves the identity when the record has none; true when it exists afterwards.
  bool EnsureIdentity();
  int64_t bestScore = 0;
};

}  // namespace pv
