#pragma once
// Desktop: a local identity. A random id is made once and kept in the player record; the display
// name comes from the system user. Scores stay on this machine (the best one is kept in memory).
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
  // The login name of the system user ("player" when none can be found).
  static std::string SystemUserName();

 private:
  // Makes and saves the identity when the record has none; true when it exists afterwards.
  bool EnsureIdentity();
  int64_t bestScore = 0;
};

}  // namespace pv
