#pragma once
// The game service: the player's identity (id and display name, kept in PlayerData) and the
// experience-point leaderboard. One variant per platform; the desktop one is the default.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pv {

class GameService {
 public:
  using OnAuthCompleted = std::function<void(bool status)>;
  // Single receiver of a sign-in's outcome; each assignment replaces it.
  OnAuthCompleted onAuthCompleted;

  virtual ~GameService() = default;

  // The service, created on first use as this platform's variant, then Init() is called.
  static GameService& Instance();
  // Installs a variant (Init() is called) or, with null, drops the service so the next Instance()
  // creates the default again.
  static void SetInstance(std::unique_ptr<GameService> service);

  virtual void Init() {}
  virtual void SignIn() {}
  virtual void SendScoreToLeaderboard(const std::string& leaderboardId, int64_t score) {}
  virtual void ShowLeaderboard(const std::string& leaderboardId) {}

  // A stored player id counts as signed in, whatever the platform service says.
  bool IsAuthenticated() const;
  // Submits the player's xp to the game's leaderboard when the player is signed in.
  void SendPlayerScore();
  void Log(const std::string& message) const;

 protected:
  void Complete(bool status) const {
    if (onAuthCompleted) onAuthCompleted(status);
  }
};

// Android: the platform service does nothing; an id exists only when one was stored earlier.
class GameServiceAndroid : public GameService {};

// Development builds: a fixed test identity.
class GameServiceStandalone : public GameService {
 public:
  static constexpr const char* TEST_ID = "test01";
  static constexpr const char* TEST_NAME = "Tester";
  void SignIn() override;
  void SendScoreToLeaderboard(const std::string& leaderboardId, int64_t score) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
};

}  // namespace pv
