/*
 * Keeps replays and reviews in PostgreSQL over a single connection. Open connects, creates the
 * tables and prepares the statements; after that the public calls lock the mutex and go through
 * Run, which sends a prepared statement by name and reconnects when the connection is lost. Run
 * and Connect take no lock themselves, so a new caller has to hold the mutex first.
 */
#include "PostgresReplayStore.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "StoreSchema.h"

namespace pv::service {

namespace {

// Frees a result when it goes out of scope.
struct Result {
  PGresult* r;
  // PQclear accepts null, so the null that Run returns on failure can be held here too.
  ~Result() { PQclear(r); }
};

// The names must match those passed to Run. Prepared statements belong to a connection, so Connect
// prepares the whole list each time.
constexpr std::pair<const char*, const char*> STATEMENTS[] = {
    {"put_replay", schema::PUT_REPLAY},       {"max_id", schema::MAX_ID},
    {"opponent_from", schema::OPPONENT_FROM}, {"opponent_before", schema::OPPONENT_BEFORE},
    {"put_review", schema::PUT_REVIEW},       {"count_replays", schema::COUNT_REPLAYS},
    {"count_reviews", schema::COUNT_REVIEWS}};

}  // namespace

std::unique_ptr<PostgresReplayStore> PostgresReplayStore::Open(const std::string& conninfo,
                                                               std::string& error) {
  std::unique_ptr<PostgresReplayStore> store(new PostgresReplayStore);
  store->conninfo = conninfo;
  // On failure the unique_ptr destroys the store, whose destructor closes the half-opened
  // connection.
  if (!store->Connect(error)) return nullptr;
  return store;
}

PostgresReplayStore::~PostgresReplayStore() {
  if (conn) PQfinish(conn);
}

bool PostgresReplayStore::Connect(std::string& error) {
  if (conn) PQfinish(conn);
  conn = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    error = PQerrorMessage(conn);
    return false;
  }
  // Runs on every reconnect, so this SQL has to succeed when the tables already exist. It must
  // come before the prepare loop, because the server checks table names while preparing.
  for (const char* sql : {schema::REPLAYS_POSTGRES, schema::REVIEWS_POSTGRES, schema::MAP_INDEX}) {
    Result r{PQexec(conn, sql)};
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
      error = PQerrorMessage(conn);
      return false;
    }
  }
  for (auto [name, sql] : STATEMENTS) {
    // No parameter types are given; the server infers them, which lets Run send every value as
    // text.
    Result r{PQprepare(conn, name, sql, 0, nullptr)};
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
      error = PQerrorMessage(conn);
      return false;
    }
  }
  return true;
}

// On success the caller owns the result and must clear it.
PGresult* PostgresReplayStore::Run(const char* name, std::initializer_list<std::string> params,
                                   ExecStatusType expected) {
  std::vector<const char*> values;
  // Only pointers are kept; the strings live in the caller's argument list until the call returns.
  for (const std::string& p : params) values.push_back(p.c_str());
  // When the connection drops during the first attempt, the second one reconnects and sends the
  // statement again. If that fails too, the caller gets null.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (PQstatus(conn) != CONNECTION_OK) {
      std::string error;
      if (!Connect(error)) {
        std::fprintf(stderr, "postgresql: %s", error.c_str());
        return nullptr;
      }
    }
    PGresult* r =
        PQexecPrepared(conn, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) == expected) return r;
    PQclear(r);
    // A statement that failed on a live connection fails again; only a lost one is worth a retry.
    if (PQstatus(conn) == CONNECTION_OK) {
      std::fprintf(stderr, "postgresql: %s", PQerrorMessage(conn));
      return nullptr;
    }
  }
  return nullptr;
}

bool PostgresReplayStore::Put(const StoredReplay& replay) {
  std::lock_guard lock(mutex);
  Result r{Run("put_replay",
               {replay.playerId, replay.playerName, std::to_string(replay.map), std::to_string(replay.level),
                std::to_string(replay.xp), replay.body},
               PGRES_COMMAND_OK)};
  return r.r != nullptr;
}

std::optional<std::string> PostgresReplayStore::RandomOpponent(int32_t map, const std::string& playerId) {
  std::lock_guard lock(mutex);
  Result last{Run("max_id", {}, PGRES_TUPLES_OK)};
  if (!last.r || PQntuples(last.r) == 0) return std::nullopt;
  // An SQL null arrives as empty text, which strtoll reads as 0.
  const std::string start = std::to_string(RandomStart(std::strtoll(PQgetvalue(last.r, 0, 0), nullptr, 10)));
  // From the random start on, else from the beginning up to it.
  for (const char* query : {"opponent_from", "opponent_before"}) {
    Result r{Run(query, {std::to_string(map), playerId, start}, PGRES_TUPLES_OK)};
    if (r.r && PQntuples(r.r) > 0)
      return std::string(PQgetvalue(r.r, 0, 0), static_cast<size_t>(PQgetlength(r.r, 0, 0)));
  }
  return std::nullopt;
}

bool PostgresReplayStore::PutReview(const std::string& app, const std::string& review) {
  std::lock_guard lock(mutex);
  Result r{Run("put_review", {app, review}, PGRES_COMMAND_OK)};
  return r.r != nullptr;
}

// Returns -1 when the query fails, which MatchService::Health reports as an unavailable store for
// the replay count.
int64_t PostgresReplayStore::Count(const char* name) {
  std::lock_guard lock(mutex);
  Result r{Run(name, {}, PGRES_TUPLES_OK)};
  if (!r.r || PQntuples(r.r) == 0) return -1;
  return std::strtoll(PQgetvalue(r.r, 0, 0), nullptr, 10);
}

int64_t PostgresReplayStore::ReplayCount() {
  return Count("count_replays");
}
int64_t PostgresReplayStore::ReviewCount() {
  return Count("count_reviews");
}

}  // namespace pv::service
