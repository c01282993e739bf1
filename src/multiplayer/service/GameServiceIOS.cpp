/*
 * Forwards sign-in, scores and the leaderboard view to Game Center, and turns its answers into
 * player record changes and log lines.
 */
#include "multiplayer/service/GameServiceIOS.h"

#include "core/PlayerData.h"
#include "platform/closed/GameCenter.h"

namespace pv {

void GameServiceIOS::SignIn() {
  GameCenter::Authenticate(
      [this](bool ok, const GameCenter::Player& player, int code, const std::string& message) {
        // A failed sign-in leaves the record as it was, so IsAuthenticated still returns true if
        // an id was stored before.
        if (!ok) {
          Log("auth failed. code:" + std::to_string(code) + ", message:" + message);
          Complete(false);
          return;
        }
        Log("auth ok. hello " + player.alias);
        PlayerData& data = PlayerData::Instance();
        data.playerId = player.id;
        data.playerName = player.alias;
        data.Save();
        // Reported last, so the receiver already finds the new id and name saved.
        Complete(true);
      });
}

void GameServiceIOS::SendScoreToLeaderboard(const std::string& leaderboardId, int64_t score) {
  GameCenter::ReportScore(leaderboardId, score, 1, [this](bool ok, int code, const std::string& message) {
    if (ok)
      Log("score sent to leaderboard");
    else
      Log("Score Report failed! Code: " + std::to_string(code) + " Message: " + message);
  });
}

void GameServiceIOS::ShowLeaderboard(const std::string& leaderboardId) {
  GameCenter::ShowLeaderboard(leaderboardId);
}

}  // namespace pv
