#pragma once
// The default store: one SQLite file, write-ahead log, every commit synced to disk before the
// upload is answered. Writes go through one connection; searches and counts through a few
// reading connections of their own, which the log lets run beside a write.
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "ReplayStore.h"

namespace pv::service {

class SqliteReplayStore : public ReplayStore {
 public:
  static constexpr int READERS = 8;

  ~SqliteReplayStore() override;
  static std::unique_ptr<SqliteReplayStore> Open(const std::string& path, std::string& error);

  bool Put(const StoredReplay& replay) override;
  std::optional<std::string> RandomOpponent(int32_t map, const std::string& playerId) override;
  bool PutReview(const std::string& app, const std::string& review) override;
  int64_t ReplayCount() override;
  int64_t ReviewCount() override;

 private:
  // A connection with its prepared statements, used by one thread at a time.
  struct Connection {
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* maxId = nullptr;
    sqlite3_stmt* opponentFrom = nullptr;
    sqlite3_stmt* opponentBefore = nullptr;
    sqlite3_stmt* review = nullptr;
    sqlite3_stmt* countReplays = nullptr;
    sqlite3_stmt* countReviews = nullptr;
    ~Connection();
    bool Open(const std::string& path, bool writer, std::string& error);
  };
  SqliteReplayStore() = default;
  Connection& Reader() { return *readers[nextReader++ % readers.size()]; }
  int64_t Count(sqlite3_stmt* Connection::*statement);

  // Uploads that arrive while a commit is on its way wait and go into the next one together, so a
  // synced commit serves many uploads.
  struct PendingPut {
    const StoredReplay* replay;
    bool done = false;
    bool ok = false;
  };
  void CommitBatch(std::vector<PendingPut*>& batch);

  Connection writer;
  std::mutex queueMutex;
  std::condition_variable committed;
  std::vector<PendingPut*> pending;
  bool committing = false;
  std::vector<std::unique_ptr<Connection>> readers;
  std::atomic<unsigned> nextReader = 0;
};

}  // namespace pv::service
