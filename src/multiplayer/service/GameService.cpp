/*
 * Holds the process's one game service, picks its variant at compile time, and answers whether the
 * player is signed in from the player record rather than from the service. Instance and
 * SetInstance share one owning pointer, and both run Init on a variant after putting it in place.
 * The standalone variant's methods are here too; they write a fixed identity or just log.
 */
#include "multiplayer/service/GameService.h"

#include "core/GameSettings.h"
#include "core/PlayerData.h"
#include "multiplayer/service/GameServiceDesktop.h"
#include "multiplayer/service/GameServiceIOS.h"
#include "platform/log/Log.h"

namespace pv {

namespace {
constexpr const char* TAG = "gameservice";

std::unique_ptr<GameService>& Shared() {
  static std::unique_ptr<GameService> service;
  return service;
}

std::unique_ptr<GameService> MakePlatformVariant() {
#if defined(__ANDROID__)
  return std::make_unique<GameServiceAndroid>();
#elif defined(__APPLE__) && defined(PAVOLETTE_IOS)
  return std::make_unique<GameServiceIOS>();
#elif defined(PAVOLETTE_STANDALONE_GAME_SERVICE)
  return std::make_unique<GameServiceStandalone>();
#else
  return std::make_unique<GameServiceDesktop>();
#endif
}
}  // namespace

GameService& GameService::Instance() {
  auto& service = Shared();
  if (!service) {
    // Stored before Init runs, so an Init that calls Instance gets this object and does not build
    // a second one.
    service = MakePlatformVariant();
    service->Init();
  }
  return *service;
}

void GameService::SetInstance(std::unique_ptr<GameService> service) {
  // The assignment destroys the previous service, so references taken from Instance earlier must
  // not be used afterwards.
  Shared() = std::move(service);
  if (Shared()) Shared()->Init();
}

bool GameService::IsAuthenticated() const {
  return !PlayerData::Instance().playerId.empty();
}

void GameService::SendPlayerScore() {
  if (IsAuthenticated()) SendScoreToLeaderboard(GameSettings::leaderboardID, PlayerData::Instance().xp);
}

void GameService::Log(const std::string& message) const {
  pv::Log::Info(TAG, message);
}

void GameServiceStandalone::SignIn() {
  PlayerData& data = PlayerData::Instance();
  data.playerId = TEST_ID;
  data.playerName = TEST_NAME;
  data.Save();
}

void GameServiceStandalone::SendScoreToLeaderboard(const std::string& leaderboardId, int64_t score) {
  Log("sending score to leaderboard");
}

void GameServiceStandalone::ShowLeaderboard(const std::string& leaderboardId) {
  Log("showing leaderboard");
}

}  // namespace pv
