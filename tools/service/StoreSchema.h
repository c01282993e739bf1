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
// Searches pick a row from the index alone and read one body.
inline constexpr const char* MAP_INDEX =
    "CREATE INDEX IF NOT EXISTS replays_map_player ON replays (map, player_id)";

inline constexpr const char* PUT_REPLAY =
    "INSERT INTO replays (player_id, player_name, map, level, xp, body) VALUES ($1, $2, $3, $4, $5, $6)"
    " ON CONFLICT (player_id, map, level) DO UPDATE SET player_name = excluded.player_name,"
    " xp = excluded.xp, body = excluded.body, uploaded_at = CURRENT_TIMESTAMP";
inline constexpr const char* RANDOM_OPPONENT =
    "SELECT body FROM replays WHERE id ="
    " (SELECT id FROM replays WHERE map = $1 AND player_id <> $2 ORDER BY random() LIMIT 1)";
inline constexpr const char* PUT_REVIEW = "INSERT INTO reviews (app, review) VALUES ($1, $2)";
inline constexpr const char* COUNT_REPLAYS = "SELECT count(*) FROM replays";
inline constexpr const char* COUNT_REVIEWS = "SELECT count(*) FROM reviews";

}  // namespace pv::service::schema
