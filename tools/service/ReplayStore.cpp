/*
 * Picks the backend from the shape of the target string and draws the random id where a search
 * begins.
 */
#include "ReplayStore.h"

#include <random>

#include "PostgresReplayStore.h"
#include "SqliteReplayStore.h"

namespace pv::service {

namespace {
// An '=' anywhere in the target selects PostgreSQL, so a SQLite path must not contain one.
bool IsPostgres(const std::string& target) {
  return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0 ||
         target.find('=') != std::string::npos;
}
}  // namespace

int64_t ReplayStore::RandomStart(int64_t maxId) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  // An empty table gives maxId 0, and the distribution needs its low bound at or below the high
  // one.
  return maxId < 1 ? 1 : std::uniform_int_distribution<int64_t>(1, maxId)(random);
}

std::unique_ptr<ReplayStore> ReplayStore::Open(const std::string& target, std::string& error) {
  if (IsPostgres(target)) return PostgresReplayStore::Open(target, error);
  return SqliteReplayStore::Open(target, error);
}

}  // namespace pv::service
