#include "platform/store/PreferenceFile.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace fs = std::filesystem;
namespace {
constexpr const char* TAG = "store";

// A prepared statement, finalized with its holder: it moves, it never copies (a copy would
// finalize it twice).
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(Statement&& other) noexcept : stmt(std::exchange(other.stmt, nullptr)) {}
  Statement& operator=(Statement&& other) noexcept {
    if (this != &other) {
      sqlite3_finalize(stmt);
      stmt = std::exchange(other.stmt, nullptr);
    }
    return *this;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

// True when the file has no table of that name (a file made by a run that ended before its first
// flush); false also when the question cannot be answered.
bool HasNoTable(sqlite3* db, const char* name) {
  Statement s;
  return sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &s.stmt,
                            nullptr) == SQLITE_OK &&
         sqlite3_bind_text(s.stmt, 1, name, -1, SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_step(s.stmt) == SQLITE_DONE;
}

// Reads the rows in place.
bool ReadRowsHere(const fs::path& file, PreferenceFile::Rows& out, std::string& error, int& code) {
  PreferenceFile::Configure();
  sqlite3* handle = nullptr;
  code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
  bool ok = false;
  if (code == SQLITE_OK) {
    // No waiting for a lock: a running game holds its file for the whole run, and a copy of it
    // reads the same values at once.
    sqlite3_extended_result_codes(handle, 1);
    ok = PreferenceFile::LoadRows(handle, out, error, code);
  } else {
    error = PreferenceFile::Describe(handle, "cannot open the preference file");
  }
  sqlite3_close(handle);
  return ok;
}

// Reads a copy of the file and its log in a temporary folder, where SQLite can make what it needs
// beside them and no lock of the game's holds it; the same values as the file itself. The log is
// copied first: a checkpoint that runs meanwhile writes into the file only pages the copied log
// holds anyway. False, with `error` as it was, when no copy can be made.
bool ReadRowsOfCopy(const fs::path& file, PreferenceFile::Rows& out, std::string& error, int& code) {
  try {
    TempFolder copy;
    fs::path inCopy = copy.Path() / file.filename();
    std::error_code ec;
    for (const char* suffix : {"-wal", ""}) {
      fs::path from = file.string() + suffix, to = inCopy.string() + suffix;
      if (!fs::exists(from, ec)) continue;
      if (!fs::copy_file(from, to, ec)) return false;
      // The copy keeps the original's mode; SQLite must be able to write beside what it reads.
      fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
      if (ec) return false;
    }
    out.clear();
    return ReadRowsHere(inCopy, out, error, code);
  } catch (const std::exception&) {
    return false;  // no temporary folder
  }
}

}  // namespace

void PreferenceFile::Configure() {
  static const bool configured = [] {
    // The store reads a few pages: SQLite's page cache takes them one at a time instead of
    // readying twenty at the first read (40 fresh memory pages).
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    // Nothing asks SQLite how much memory it holds: without the count, each allocation and
    // release skips a lock and two counters.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
}

std::string PreferenceFile::Describe(sqlite3* db, const char* what) {
  return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

bool PreferenceFile::IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool PreferenceFile::LoadRows(sqlite3* db, Rows& out, std::string& error, int& code, bool* noTable) {
  Statement s;
  code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s.stmt, nullptr);
  if (code != SQLITE_OK) {
    error = Describe(db, "cannot read the preferences");
    if (noTable && (code & 0xff) == SQLITE_ERROR && HasNoTable(db, "prefs")) {
      *noTable = true;
      code = SQLITE_OK;
      return true;
    }
    return false;
  }
  int skipped = 0;
  while ((code = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(s.stmt, 0);
    std::string key(k ? reinterpret_cast<const char*>(k) : "",
                    static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
    int type = sqlite3_column_int(s.stmt, 1);
    int valueType = sqlite3_column_type(s.stmt, 2);
    if (type == 0 && valueType == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s.stmt, 2);
      if (v >= INT32_MIN && v <= INT32_MAX) {
        out.push_back(
            {std::move(key), PreferenceStore::Value(std::in_place_index<0>, static_cast<int32_t>(v))});
        continue;
      }
    } else if (type == 1 && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
      double v = sqlite3_column_double(s.stmt, 2);
      if (std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38) {
        out.push_back(
            {std::move(key), PreferenceStore::Value(std::in_place_index<1>, static_cast<float>(v))});
        continue;
      }
    } else if (type == 2 && valueType == SQLITE_TEXT) {
      const unsigned char* t = sqlite3_column_text(s.stmt, 2);
      out.push_back({std::move(key), PreferenceStore::Value(
                                         std::in_place_index<2>,
                                         std::string(t ? reinterpret_cast<const char*>(t) : "",
                                                     static_cast<size_t>(sqlite3_column_bytes(s.stmt, 2))))});
      continue;
    }
    ++skipped;
  }
  if (code != SQLITE_DONE) {
    error = Describe(db, "cannot read the preferences");
    return false;
  }
  if (skipped > 0) Log::Warningf(TAG, "skipped ", skipped, " stored values of an unknown form");
  code = SQLITE_OK;
  return true;
}

bool PreferenceFile::Exec(sqlite3* db, const char* sql, std::string& error, int& code) {
  code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    error = Describe(db, sql);
    return false;
  }
  return true;
}

bool PreferenceFile::SyncFully(sqlite3* db, std::string& error, int& code) {
  // The library's own default is usually FULL for both; saying it again would cost a statement at
  // every start.
  static const bool byDefault = sqlite3_compileoption_used("DEFAULT_SYNCHRONOUS=2") &&
                                sqlite3_compileoption_used("DEFAULT_WAL_SYNCHRONOUS=2");
  return byDefault || Exec(db, "PRAGMA synchronous=FULL", error, code);
}

bool PreferenceFile::UsesLog(sqlite3* db) {
  // Its read and write versions are 2; read from the open file, without a statement.
  sqlite3_file* f = nullptr;
  unsigned char versions[2] = {};
  return sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods &&
         f->pMethods->xRead(f, versions, 2, 18) == SQLITE_OK && versions[0] == 2 && versions[1] == 2;
}

bool PreferenceFile::ReadRows(const fs::path& file, Rows& out, std::string& error, int& code) {
  if (ReadRowsHere(file, out, error, code)) return true;
  // A file in WAL mode needs its log and index beside it, which a folder that cannot be written
  // may lack (a copied save, a read-only mount); a running game keeps its file to itself.
  const int primary = code & 0xff;
  return (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_BUSY) &&
         ReadRowsOfCopy(file, out, error, code);
}

}  // namespace pv
