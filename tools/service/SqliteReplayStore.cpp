/*
 * Keeps replays and reviews in one SQLite file through a single writing connection and a ring of
 * reading ones. Put gathers concurrent uploads: one waiting thread becomes the leader, commits the
 * whole queue in one transaction and wakes the others with their results. queueMutex guards the
 * queue and the flags, while each connection's own mutex guards its statements. The leader
 * releases queueMutex before it takes the writer's mutex, so uploads can keep queueing during a
 * commit.
 */
#include "SqliteReplayStore.h"

#include "StoreSchema.h"

namespace pv::service {

namespace {

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // The text is copied before sqlite3_free releases it; sqlite3_errmsg stands in when no message
  // was allocated.
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Binds values and resets the statement when the scope ends, so an early return leaves it reusable.
struct Statement {
  sqlite3_stmt* s;
  explicit Statement(sqlite3_stmt* s) : s(s) {}
  ~Statement() {
    // A reset leaves bindings in place, so they are cleared separately and no value carries over
    // to the next use.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  void Text(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so v need not outlive the call.
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, int64_t v) { sqlite3_bind_int64(s, i, v); }
};

}  // namespace

bool SqliteReplayStore::Connection::Open(const std::string& path, bool isWriter, std::string& error) {
  // NOMUTEX turns off SQLite's own locking of the connection, so callers must hold
  // Connection::mutex while they use it.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    return false;
  }
  // A lock held by another connection is retried for up to 10 seconds before the call fails as
  // busy.
  sqlite3_busy_timeout(db, 10000);
  // A small page cache per connection keeps the service's memory flat as the file grows.
  if (!Exec(db, "PRAGMA cache_size=-2048", error)) return false;
  // Only the writer creates the tables, and it must be opened before the readers: preparing a
  // statement fails if its table does not exist.
  if (isWriter) {
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", schema::REPLAYS_SQLITE,
                            schema::REVIEWS_SQLITE, schema::MAP_INDEX})
      if (!Exec(db, sql, error)) return false;
  }
  const std::pair<const char*, sqlite3_stmt**> statements[] = {{schema::PUT_REPLAY, &put},
                                                               {schema::MAX_ID, &maxId},
                                                               {schema::OPPONENT_FROM, &opponentFrom},
                                                               {schema::OPPONENT_BEFORE, &opponentBefore},
                                                               {schema::PUT_REVIEW, &review},
                                                               {schema::COUNT_REPLAYS, &countReplays},
                                                               {schema::COUNT_REVIEWS, &countReviews}};
  for (auto [sql, statement] : statements) {
    if (sqlite3_prepare_v2(db, sql, -1, statement, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
  }
  return true;
}

SqliteReplayStore::Connection::~Connection() {
  // Statements are finalized first because sqlite3_close refuses a connection that still has some.
  // After a failed Open the unprepared ones are null, which finalize accepts.
  for (sqlite3_stmt* s : {put, maxId, opponentFrom, opponentBefore, review, countReplays, countReviews})
    sqlite3_finalize(s);
  sqlite3_close(db);
}

std::unique_ptr<SqliteReplayStore> SqliteReplayStore::Open(const std::string& path, std::string& error) {
  std::unique_ptr<SqliteReplayStore> store(new SqliteReplayStore);
  if (!store->writer.Open(path, true, error)) return nullptr;
  for (int i = 0; i < READERS; ++i) {
    store->readers.push_back(std::make_unique<Connection>());
    if (!store->readers.back()->Open(path, false, error)) return nullptr;
  }
  return store;
}

SqliteReplayStore::~SqliteReplayStore() = default;

bool SqliteReplayStore::Put(const StoredReplay& replay) {
  // The queue holds a pointer to this local job, which stays valid because Put does not return
  // before done is set.
  PendingPut job{&replay};
  std::unique_lock lock(queueMutex);
  pending.push_back(&job);
  // Say A is committing when B and C queue up. A finishes and wakes both; if B gets the lock
  // first, it leads a batch of B and C, and C then finds its job done and returns.
  while (!job.done) {
    if (committing) {
      committed.wait(lock);
      continue;
    }
    // This upload leads: it commits everything queued so far, its own included.
    committing = true;
    std::vector<PendingPut*> batch;
    batch.swap(pending);
    lock.unlock();
    CommitBatch(batch);
    lock.lock();
    // done is set under queueMutex, and ok was written before it, so a waiter that sees done also
    // sees its final result.
    for (PendingPut* done : batch) done->done = true;
    committing = false;
    committed.notify_all();
  }
  return job.ok;
}

void SqliteReplayStore::CommitBatch(std::vector<PendingPut*>& batch) {
  std::lock_guard lock(writer.mutex);
  std::string error;
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not halfway through the rows.
  const bool begun = Exec(writer.db, "BEGIN IMMEDIATE", error);
  for (PendingPut* job : batch) {
    const StoredReplay& replay = *job->replay;
    Statement st(writer.put);
    st.Text(1, replay.playerId);
    st.Text(2, replay.playerName);
    st.Int(3, replay.map);
    st.Int(4, replay.level);
    st.Int(5, replay.xp);
    st.Text(6, replay.body);
    job->ok = begun && sqlite3_step(writer.put) == SQLITE_DONE;
  }
  // One failed row must not take the others down: the good ones are committed, the bad one reports.
  const bool durable = begun && Exec(writer.db, "COMMIT", error);
  // A failed COMMIT can leave the transaction open, and the next BEGIN on this connection would
  // then fail.
  if (begun && !durable) Exec(writer.db, "ROLLBACK", error);
  for (PendingPut* job : batch) job->ok = job->ok && durable;
}

std::optional<std::string> SqliteReplayStore::RandomOpponent(int32_t map, const std::string& playerId) {
  Connection& c = Reader();
  std::lock_guard lock(c.mutex);
  int64_t last = 0;
  {
    Statement st(c.maxId);
    if (sqlite3_step(c.maxId) != SQLITE_ROW) return std::nullopt;
    last = sqlite3_column_int64(c.maxId, 0);
  }
  // Ids can have gaps and belong to other maps, so the start is only a lower bound. With a highest
  // id of 10 and a start of 7, the first query looks at 7 and up, the second at 1 to 6. An empty
  // table gives 0, then start 1, and neither query finds a row.
  const int64_t start = RandomStart(last);
  // From the random start on, else from the beginning up to it.
  for (sqlite3_stmt* query : {c.opponentFrom, c.opponentBefore}) {
    Statement st(query);
    st.Int(1, map);
    st.Text(2, playerId);
    st.Int(3, start);
    if (sqlite3_step(query) != SQLITE_ROW) continue;
    // The text is fetched before its byte count, as SQLite advises, and copied into the string
    // before st resets the query and invalidates the pointer.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(query, 0)));
  }
  return std::nullopt;
}

bool SqliteReplayStore::PutReview(const std::string& app, const std::string& text) {
  // Sharing the writer's mutex with CommitBatch keeps a review out of a batch's open transaction;
  // it commits on its own.
  std::lock_guard lock(writer.mutex);
  Statement st(writer.review);
  st.Text(1, app);
  st.Text(2, text);
  return sqlite3_step(writer.review) == SQLITE_DONE;
}

// The member pointer lets the caller name a statement before Reader() has chosen the connection it
// is taken from.
int64_t SqliteReplayStore::Count(sqlite3_stmt* Connection::*statement) {
  Connection& c = Reader();
  std::lock_guard lock(c.mutex);
  Statement st(c.*statement);
  return sqlite3_step(c.*statement) == SQLITE_ROW ? sqlite3_column_int64(c.*statement, 0) : -1;
}

int64_t SqliteReplayStore::ReplayCount() {
  return Count(&Connection::countReplays);
}
int64_t SqliteReplayStore::ReviewCount() {
  return Count(&Connection::countReviews);
}

}  // namespace pv::service
