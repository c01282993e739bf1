/*
 * Answers sign-in and score reports with a failure, running the callback before returning, and
 * ignores requests to show a leaderboard.
 */
#include "platform/closed/GameCenter.h"

namespace pv {

namespace {
constexpr int NOT_AVAILABLE = -1;
constexpr const char* NOT_AVAILABLE_TEXT = "Game Center is not available on this platform";
}  // namespace

void GameCenter::Authenticate(const AuthDone& done) {
  // Calling an empty std::function throws, so a missing callback is skipped.
  if (done) done(false, Player{}, NOT_AVAILABLE, NOT_AVAILABLE_TEXT);
}

void GameCenter::ReportScore(const std::string& leaderboardId, int64_t value, uint64_t context,
                             const ReportDone& done) {
  if (done) done(false, NOT_AVAILABLE, NOT_AVAILABLE_TEXT);
}

void GameCenter::ShowLeaderboard(const std::string& leaderboardId) {}

}  // namespace pv
