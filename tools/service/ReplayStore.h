#pragma once
// Where the service keeps replays and reviews. Every value goes in as a bound parameter; the SQL
// texts are fixed. Operations are safe to call from several threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pv::service {

struct StoredReplay {
  std::string playerId;
  std::string playerName;
  int32_t map = 0;
  int32_t level = 0;
  int32_t xp = 0;
  std::string body;  // the replay text handed to opponents
};

class ReplayStore {
 public:
  virtual ~ReplayStore() = default;

  // Keeps one replay per player and lesson: a newer drive of the same lesson replaces the older
  // one. True once the replay is durable.
  virtual bool Put(const StoredReplay& replay) = 0;
  // A random replay on the map by any other player; nothing when there is none (or on an error).
  virtual std::optional<std::string> RandomOpponent(int32_t map, const std::string& playerId) = 0;
  virtual bool PutReview(const std::string& app, const std::string& review) = 0;
  // Rows kept, for the health answer and tests; -1 on an error.
  virtual int64_t ReplayCount() = 0;
  virtual int64_t ReviewCount() = 0;

  // A SQLite file (WAL, every commit synced) or, for a "postgresql://" or "postgres://" address
  // or a "key=value" connection string, a PostgreSQL database. Null (with a message in `error`)
  // when it cannot be opened or its tables cannot be made.
  static std::unique_ptr<ReplayStore> Open(const std::string& target, std::string& error);

 protected:
  // Where a search starts: an id from 1 to maxId, uniformly.
  static int64_t RandomStart(int64_t maxId);
};

}  // namespace pv::service
