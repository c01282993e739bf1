#pragma once
// The default store: one SQLite file, write-ahead log, every commit synced to disk before the
// upload is answered.
#include <sqlite3.h>

#include <mutex>

#include "ReplayStore.h"

namespace pv::service {

class SqliteReplayStore : public ReplayStore {
 public:
  ~SqliteReplayStore() override;
  static std::unique_ptr<SqliteReplayStore> Open(const std::string& path, std::string& error);

  bool Put(const StoredReplay& replay) override;
  std::optional<std::string> RandomOpponent(int32_t map, const std::string& playerId) override;
  bool PutReview(const std::string& app, const std::string& review) override;
  int64_t ReplayCount() override;
  int64_t ReviewCount() override;

 private:
  SqliteReplayStore() = default;
  int64_t Count(sqlite3_stmt* statement);

  std::mutex mutex;
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* random = nullptr;
  sqlite3_stmt* review = nullptr;
  sqlite3_stmt* countReplays = nullptr;
  sqlite3_stmt* countReviews = nullptr;
};

}  // namespace pv::service
