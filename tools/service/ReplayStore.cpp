#include "ReplayStore.h"

#include "PostgresReplayStore.h"
#include "SqliteReplayStore.h"

namespace pv::service {

namespace {
bool IsPostgres(const std::string& target) {
  return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0 ||
         target.find('=') != std::string::npos;
}
}  // namespace

std::unique_ptr<ReplayStore> ReplayStore::Open(const std::string& target, std::string& error) {
  if (IsPostgres(target)) return PostgresReplayStore::Open(target, error);
  return SqliteReplayStore::Open(target, error);
}

}  // namespace pv::service
