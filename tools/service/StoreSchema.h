#pragma once
// The tables and statements both stores use; only the placeholders and the key type differ.
namespace pv::service::schema {

inline constexpr const char* REPLAYS_SQLITE =
    "CREATE TABLE IF NOT EXISTS replays ("
    " id INTEGER PRIMARY KEY,"
    " player_id TEXT NOT NULL, player_name TEXT NOT NULL,"
    " map INTEGER NOT NULL, level INTEGER NOT NULL, xp INTEGER NOT NULL,"
    " body TEXT NOT NULL,"
    " uploaded_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,"
    " UNIQUE (player_id, map, level))";
inline constexpr const char* REPLAYS_POSTGRES =
    "CREATE TABLE IF NOT EXISTS replays ("
    " id BIGSERIAL PRIMARY KEY,"
    " player_id TEXT NOT NULL, player_name TEXT NOT NULL,"
    " map INTEGER NOT NULL, level INTEGER NOT NULL, xp INTEGER NOT NULL,"
    " body TEXT NOT NULL,"
    " uploaded_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,"
    " UNIQUE (player_id, map, level))";
inline constexpr const char* REVIEWS_SQLITE =
    "CREATE TABLE IF NOT EXISTS reviews ("
    " id INTEGER PRIMARY KEY, app TEXT NOT NULL, review TEXT NOT NULL,"
    " sent_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)";
inline constexpr const char* REVIEWS_POSTGRES =
    "CREATE TABLE IF NOT EXISTS reviews ("
    " id BIGSERIAL PRIMARY KEY, app TEXT NOT NULL, review TEXT NOT NULL,"
    " sent_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP)";
// A search starts at a random id of the map and takes the next row of another player, so it reads
// a few index entries and one body however many replays are kept.
inline constexpr const char* MAP_INDEX = "CREATE INDEX IF NOT EXISTS replays_map_id ON replays (map, id)";

inline constexpr const char* PUT_REPLAY =
    "INSERT INTO replays (player_id, player_name, map, level, xp, body) VALUES ($1, $2, $3, $4, $5, $6)"
    " ON CONFLICT (player_id, map, level) DO UPDATE SET player_name = excluded.player_name,"
    " xp = excluded.xp, body = excluded.body, uploaded_at = CURRENT_TIMESTAMP";
inline constexpr const char* MAX_ID = "SELECT coalesce(max(id), 0) FROM replays";
inline constexpr const char* OPPONENT_FROM =
    "SELECT body FROM replays WHERE map = $1 AND player_id <> $2 AND id >= $3 ORDER BY id LIMIT 1";
inline constexpr const char* OPPONENT_BEFORE =
    "SELECT body FROM replays WHERE map = $1 AND player_id <> $2 AND id < $3 ORDER BY id LIMIT 1";
inline constexpr const char* PUT_REVIEW = "INSERT INTO reviews (app, review) VALUES ($1, $2)";
inline constexpr const char* COUNT_REPLAYS = "SELECT count(*) FROM replays";
inline constexpr const char* COUNT_REVIEWS = "SELECT count(*) FROM reviews";

}  // namespace pv::service::schema
