#include "SqliteReplayStore.h"

#include "StoreSchema.h"

namespace pv::service {

namespace {

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Binds text and resets the statement when the scope ends, so an early return leaves it reusable.
struct Statement {
  sqlite3_stmt* s;
  explicit Statement(sqlite3_stmt* s) : s(s) {}
  ~Statement() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  void Text(int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, int64_t v) { sqlite3_bind_int64(s, i, v); }
};

}  // namespace

std::unique_ptr<SqliteReplayStore> SqliteReplayStore::Open(const std::string& path, std::string& error) {
  std::unique_ptr<SqliteReplayStore> store(new SqliteReplayStore);
  if (sqlite3_open_v2(path.c_str(), &store->db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = store->db ? sqlite3_errmsg(store->db) : "out of memory";
    return nullptr;
  }
  sqlite3_busy_timeout(store->db, 5000);
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", schema::REPLAYS_SQLITE,
                          schema::REVIEWS_SQLITE, schema::MAP_INDEX})
    if (!Exec(store->db, sql, error)) return nullptr;
  const std::pair<const char*, sqlite3_stmt**> statements[] = {{schema::PUT_REPLAY, &store->put},
                                                               {schema::RANDOM_OPPONENT, &store->random},
                                                               {schema::PUT_REVIEW, &store->review},
                                                               {schema::COUNT_REPLAYS, &store->countReplays},
                                                               {schema::COUNT_REVIEWS, &store->countReviews}};
  for (auto [sql, statement] : statements) {
    if (sqlite3_prepare_v2(store->db, sql, -1, statement, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(store->db);
      return nullptr;
    }
  }
  return store;
}

SqliteReplayStore::~SqliteReplayStore() {
  for (sqlite3_stmt* s : {put, random, review, countReplays, countReviews}) sqlite3_finalize(s);
  sqlite3_close(db);
}

bool SqliteReplayStore::Put(const StoredReplay& replay) {
  std::lock_guard lock(mutex);
  Statement st(put);
  st.Text(1, replay.playerId);
  st.Text(2, replay.playerName);
  st.Int(3, replay.map);
  st.Int(4, replay.level);
  st.Int(5, replay.xp);
  st.Text(6, replay.body);
  return sqlite3_step(put) == SQLITE_DONE;
}

std::optional<std::string> SqliteReplayStore::RandomOpponent(int32_t map, const std::string& playerId) {
  std::lock_guard lock(mutex);
  Statement st(random);
  st.Int(1, map);
  st.Text(2, playerId);
  if (sqlite3_step(random) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(random, 0));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(random, 0)));
}

bool SqliteReplayStore::PutReview(const std::string& app, const std::string& text) {
  std::lock_guard lock(mutex);
  Statement st(review);
  st.Text(1, app);
  st.Text(2, text);
  return sqlite3_step(review) == SQLITE_DONE;
}

int64_t SqliteReplayStore::Count(sqlite3_stmt* statement) {
  std::lock_guard lock(mutex);
  Statement st(statement);
  return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
}

int64_t SqliteReplayStore::ReplayCount() {
  return Count(countReplays);
}
int64_t SqliteReplayStore::ReviewCount() {
  return Count(countReviews);
}

}  // namespace pv::service
