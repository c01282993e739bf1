#pragma once
// iOS: Apple Game Center through the native bridge (platform/closed/GameCenter.h).
#include "multiplayer/service/GameService.h"

namespace pv {

class GameServiceIOS : public GameService {
 public:
  void SignIn() override;
  void SendScoreToLeaderboard(const std::string& leaderboardId, int64_t score) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
};

}  // namespace pv
