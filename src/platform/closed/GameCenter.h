#pragma once
// Apple Game Center through the iOS native bridge. Not present on this platform: sign-in and score
// reports fail with an error code and message.
#include <cstdint>
#include <functional>
#include <string>

namespace pv {

class GameCenter {
 public:
  struct Player {
    std::string id;
    std::string alias;
  };
  using AuthDone =
      std::function<void(bool ok, const Player& player, int errorCode, const std::string& message)>;
  using ReportDone = std::function<void(bool ok, int errorCode, const std::string& message)>;
  static bool IsAvailable() { return false; }
  static void Authenticate(const AuthDone& done);
  static void ReportScore(const std::string& leaderboardId, int64_t value, uint64_t context,
                          const ReportDone& done);
  static void ShowLeaderboard(const std::string& leaderboardId);
};

}  // namespace pv
