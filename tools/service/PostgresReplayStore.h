#pragma once
// The store for several service processes behind one proxy: a PostgreSQL database reached through
// libpq, with the same tables as the SQLite file. Statements are prepared once per connection; a
// dropped connection is re-opened on the next call.
#include <libpq-fe.h>

#include <mutex>

#include "ReplayStore.h"

namespace pv::service {

class PostgresReplayStore : public ReplayStore {
 public:
  ~PostgresReplayStore() override;
  static std::unique_ptr<PostgresReplayStore> Open(const std::string& conninfo, std::string& error);

  bool Put(const StoredReplay& replay) override;
  std::optional<std::string> RandomOpponent(int32_t map, const std::string& playerId) override;
  bool PutReview(const std::string& app, const std::string& review) override;
  int64_t ReplayCount() override;
  int64_t ReviewCount() override;

 private:
  PostgresReplayStore() = default;
  // Connects (again) and prepares the statements; false with `error` set when it cannot.
  bool Connect(std::string& error);
  // Runs a prepared statement with text parameters; null on a failure (logged).
  PGresult* Run(const char* name, std::initializer_list<std::string> params, ExecStatusType expected);
  int64_t Count(const char* name);

  std::mutex mutex;
  std::string conninfo;
  PGconn* conn = nullptr;
};

}  // namespace pv::service
