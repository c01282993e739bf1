#pragma once
// The preference store's SQLite file: the settings every connection to it gets, the questions the
// store asks of it without a statement, and reading its rows, also where its folder does not let
// SQLite open it in place.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace pv {

class PreferenceFile {
 public:
  using Rows = std::vector<PreferenceStore::Entry>;
  // How long a connection waits for another one's transaction.
  static constexpr int BUSY_TIMEOUT_MS = 5000;

  // Settings SQLite takes only before it starts in this process; call before every open.
  static void Configure();
  // What failed, with SQLite's own words.
  static std::string Describe(sqlite3* db, const char* what);
  // True for the codes by which SQLite says the file itself is damaged. Anything else (no access,
  // a busy or failing disk, a journal that cannot be played back) may pass, so the file must stay
  // as it is.
  static bool IsDamage(int code);
  static bool Exec(sqlite3* db, const char* sql, std::string& error, int& code);
  // Makes every commit wait for the disk, in the log as with a rollback journal.
  static bool SyncFully(sqlite3* db, std::string& error, int& code);
  // True when the open file's header says it takes its commits through a write-ahead log.
  static bool UsesLog(sqlite3* db);

  // Appends every row; a row of an unknown type or a value that does not fit its type is skipped.
  // Reading every row is also the check of the file: SQLite reports any page it cannot use as
  // damage. With `noTable`, a file without the table yet reads as empty and sets it.
  static bool LoadRows(sqlite3* db, Rows& out, std::string& error, int& code, bool* noTable = nullptr);
  // Reads the rows of a file without writing to it or beside it.
  static bool ReadRows(const std::filesystem::path& file, Rows& out, std::string& error, int& code);
};

}  // namespace pv
