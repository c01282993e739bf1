#include "platform/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace fs = std::filesystem;
namespace {
constexpr const char* TAG = "store";
constexpr int BUSY_TIMEOUT_MS = 5000;

// The log is copied into the file and emptied once it holds this many pages: a flush writes a page
// or two, so that is about every twenty runs, and a short log keeps each start's reading of it
// short.
constexpr int WAL_PAGES = 32;

const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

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

std::string DbError(sqlite3* db, const char* what) {
  return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// The codes by which SQLite says the file itself is damaged. Anything else (no access, a busy or
// failing disk, a journal that cannot be played back) may pass, so the file must stay as it is.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// True when the file has no table of that name (a file made by a run that ended before its first
// flush); false also when the question cannot be answered.
bool HasNoTable(sqlite3* db, const char* name) {
  Statement s;
  return sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &s.stmt,
                            nullptr) == SQLITE_OK &&
         sqlite3_bind_text(s.stmt, 1, name, -1, SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_step(s.stmt) == SQLITE_DONE;
}

// Reads every row; a row of an unknown type or a value that does not fit its type is skipped.
// Reading every row is also the check of the file: SQLite reports any page it cannot use as
// damage. `noTable` is set (and true returned, with nothing read) when the file has no table yet.
template <class Map>
bool LoadRows(sqlite3* db, Map& out, std::string& error, int& code, bool* noTable = nullptr) {
  Statement s;
  code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s.stmt, nullptr);
  if (code != SQLITE_OK) {
    error = DbError(db, "cannot read the preferences");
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
        out[key] = PreferenceStore::Value(std::in_place_index<0>, static_cast<int32_t>(v));
        continue;
      }
    } else if (type == 1 && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
      double v = sqlite3_column_double(s.stmt, 2);
      if (std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38) {
        out[key] = PreferenceStore::Value(std::in_place_index<1>, static_cast<float>(v));
        continue;
      }
    } else if (type == 2 && valueType == SQLITE_TEXT) {
      const unsigned char* t = sqlite3_column_text(s.stmt, 2);
      out[key] = PreferenceStore::Value(std::in_place_index<2>,
                                        std::string(t ? reinterpret_cast<const char*>(t) : "",
                                                    static_cast<size_t>(sqlite3_column_bytes(s.stmt, 2))));
      continue;
    }
    ++skipped;
  }
  if (code != SQLITE_DONE) {
    error = DbError(db, "cannot read the preferences");
    return false;
  }
  if (skipped > 0) Log::Warningf(TAG, "skipped ", skipped, " stored values of an unknown form");
  code = SQLITE_OK;
  return true;
}

bool Exec(sqlite3* db, const char* sql, std::string& error, int& code) {
  code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    error = DbError(db, sql);
    return false;
  }
  return true;
}

// Called by SQLite after each commit, with the log's length in pages. The log is emptied, not only
// copied: SQLite starts it over only at a later write of the same connection, and a run flushes
// once or twice, so a copied log would still grow from run to run. A failure leaves the log for
// the next commit to try.
int EmptyLongLog(void*, sqlite3* db, const char* name, int pages) {
  if (pages >= WAL_PAGES) sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return SQLITE_OK;
}

// A commit waits for the disk (FULL), in the log as with a rollback journal. The library's own
// default is usually FULL for both; saying it again would cost a statement at every start.
bool SyncFully(sqlite3* db, std::string& error, int& code) {
  static const bool byDefault = sqlite3_compileoption_used("DEFAULT_SYNCHRONOUS=2") &&
                                sqlite3_compileoption_used("DEFAULT_WAL_SYNCHRONOUS=2");
  return byDefault || Exec(db, "PRAGMA synchronous=FULL", error, code);
}

// True when the file's header says it takes its commits through a write-ahead log (its read and
// write versions are 2): read from the open file, without a statement.
bool UsesLog(sqlite3* db) {
  sqlite3_file* f = nullptr;
  unsigned char versions[2] = {};
  return sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods &&
         f->pMethods->xRead(f, versions, 2, 18) == SQLITE_OK && versions[0] == 2 && versions[1] == 2;
}

bool CanWriteIn(const fs::path& folder) {
  return ::access(folder.c_str(), W_OK) == 0;
}

// Settings SQLite takes only before it starts in this process; a no-op afterwards.
void ConfigureSqlite() {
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

// Reads the rows of a store file without writing anything.
template <class Map>
bool ReadRows(const fs::path& file, Map& out, std::string& error, int& code) {
  ConfigureSqlite();
  sqlite3* handle = nullptr;
  code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
  bool ok = false;
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    ok = LoadRows(handle, out, error, code);
  } else {
    error = DbError(handle, "cannot open the preference file");
  }
  sqlite3_close(handle);
  return ok;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves the file and its journal aside; returns the new name of the file or empty on failure.
// The journal must go with it: left behind, it would be played into the fresh file.
fs::path MoveAside(const fs::path& file) {
  fs::path base = file.string() + ".damaged-" + UtcStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base.string() + "-" + std::to_string(n);
  if (::rename(file.c_str(), aside.c_str()) != 0 && errno != ENOENT) return {};
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(side, ec) && ::rename(side.c_str(), (aside.string() + suffix).c_str()) != 0)
      ::unlink(side.c_str());
  }
  return aside;
}

void SortByKey(std::vector<PreferenceStore::Entry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const PreferenceStore::Entry& a, const PreferenceStore::Entry& b) { return a.key < b.key; });
}

std::unique_ptr<PreferenceStore>& Slot() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() {
  Close();
}

PreferenceStore& PreferenceStore::Instance() {
  auto& s = Slot();
  if (!s) s = std::make_unique<PreferenceStore>();
  return *s;
}

void PreferenceStore::ResetInstance() {
  Slot() = std::make_unique<PreferenceStore>();
}

bool PreferenceStore::Open(const fs::path& dir) {
  Close();
  values.clear();
  pending.clear();
  clearPending = false;
  readOnly = false;
  heldByAnother = false;
  tableMissing = false;
  folder = dir;

  if (auto made = Files::CreateFolder(folder); !made) {
    Log::Errorf(TAG, made.error(), "; settings and progress of this run are not saved");
    return false;
  }
  fs::path file = folder / FILE_NAME;
  auto unwritableFolder = [&] {
    return "the data folder \"" + folder.string() +
           "\" cannot be written; its values are used, this run's changes are not saved";
  };

  // The lock file, not the database, carries the instance lock: SQLite's own locks only last for
  // a transaction, and a second game must not write its stale copy over the first one's progress.
  fs::path lockPath = file.string() + ".lock";
  lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  int lockError = 0;
  if (lockFd < 0) {
    lockError = errno;
  } else if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    lockError = errno;
  }
  if (lockError == EWOULDBLOCK) {
    ::close(lockFd);
    lockFd = -1;
    heldByAnother = true;
    UseReadOnly(file,
                "another running game holds \"" + file.string() + "\"; this run's changes are not saved");
    return true;
  }
  if (lockError != 0 && !CanWriteIn(folder)) {
    UseReadOnly(file, unwritableFolder());
    return true;
  }
  if (lockError != 0) {
    // A file system without locks: run unprotected rather than never saving.
    Log::Warningf(TAG, "cannot lock \"", lockPath.string(), "\": ", std::strerror(lockError),
                  "; a second running game could overwrite this one's progress");
  }

  struct stat st {};
  const bool existed = ::stat(file.c_str(), &st) == 0;
  int code = SQLITE_OK;
  Status opened = OpenFile(file, !existed || st.st_size == 0, code);
  if (opened) {
    if (readOnly)
      Log::Warningf(TAG, "\"", file.string(),
                    "\" cannot be written; its values are used, this run's changes are not saved");
    return true;
  }
  if (!IsDamage(code) && !CanWriteIn(folder)) {
    // The files are there but SQLite cannot make its log or index beside them.
    UseReadOnly(file, unwritableFolder());
    return true;
  }
  if (!existed || !IsDamage(code)) {
    Log::Errorf(TAG, opened.error(),
                "; the file is kept as it is, settings and progress of this run are not saved");
    return false;
  }
  fs::path aside = MoveAside(file);
  if (aside.empty()) {
    Log::Errorf(TAG, opened.error(),
                "; the file cannot be moved aside, settings and progress of this run are not saved");
    return false;
  }
  if (Status fresh = OpenFile(file, true, code); !fresh || readOnly) {
    Log::Errorf(TAG, fresh ? "the fresh preference file cannot be written" : fresh.error(),
                "; settings and progress of this run are not saved");
    CloseFile();
    readOnly = false;
    return false;
  }
  Log::Errorf(TAG, opened.error(), "; moved to \"", aside.string(), "\", starting with default settings");
  return true;
}

void PreferenceStore::UseReadOnly(const fs::path& file, const std::string& why) {
  readOnly = true;
  auto read = ReadFile(file);
  if (read) {
    for (auto& e : *read) values[e.key] = std::move(e.value);
  } else {
    Log::Warningf(TAG, read.error());
  }
  Log::Warningf(TAG, why);
}

Status PreferenceStore::OpenFile(const fs::path& file, bool fresh, int& code) {
  ConfigureSqlite();
  std::string error;
  sqlite3* handle = nullptr;
  code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    KeyMap<Value> loaded;
    bool noTable = fresh;
    const bool writable = !sqlite3_db_readonly(handle, "main");
    // A flush is the commit that makes progress durable, so it waits for the disk. A file that
    // cannot be written is only read.
    //
    // A file found good takes its commits through a write-ahead log: one sync each, where a
    // rollback journal took four and a file made and removed. The log stays when the store closes
    // and is copied into the file by the commit that finds it long enough (EmptyLongLog);
    // readers see both, and nothing reads the file alone. A file found wrong is left as it was.
    // A new one takes the log at once, and its table comes with the first flush, in the same
    // commit as the values. A new file holds nothing a torn write could lose (a torn one is set
    // aside as damaged at the next start), so the header that turns the log on is written
    // without a journal, with one sync.
    auto useLog = [&] {
      sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_wal_hook(handle, EmptyLongLog, nullptr);
      return UsesLog(handle) ||
             Exec(handle,
                  fresh ? "PRAGMA journal_mode=OFF; PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=WAL",
                  error, code);
    };
    if (SyncFully(handle, error, code) && (fresh || LoadRows(handle, loaded, error, code, &noTable)) &&
        (!writable || useLog())) {
      values = std::move(loaded);
      if (writable) {
        db = handle;
        tableMissing = noTable;
        return {};
      }
      // Its values stay readable; flushes are refused.
      readOnly = true;
      sqlite3_close(handle);
      return {};
    }
  } else {
    error = DbError(handle, "cannot open the preference file");
  }
  sqlite3_close(handle);
  return Error("\"" + file.string() + "\": " + error);
}

void PreferenceStore::CloseFile() {
  for (sqlite3_stmt*& stmt : statements) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (db) sqlite3_close(db);
  db = nullptr;
  tableMissing = false;
}

void PreferenceStore::Close() {
  CloseFile();
  if (lockFd >= 0) ::close(lockFd);  // closing drops the lock
  lockFd = -1;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const float* v = Find<float>(key);
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values.find(key) != values.end();
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values.find(key);
  if (it != values.end() && it->second == value) return;
  std::string k(key);
  pending[k] = value;
  values[std::move(k)] = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  Set(key, Value(std::in_place_index<0>, value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warningf(TAG, "not storing \"", key, "\": ", value, " is not a finite number");
    return;
  }
  Set(key, Value(std::in_place_index<1>, value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, Value(std::in_place_index<2>, std::string(value)));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  pending[std::string(key)] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
  values.clear();
  pending.clear();
  clearPending = true;
}

sqlite3_stmt* PreferenceStore::Prepared(Sql which, int& code) {
  static constexpr const char* SQL[STATEMENTS] = {
      "BEGIN IMMEDIATE",
      "COMMIT",
      "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
      "DELETE FROM prefs WHERE key = ?1",
  };
  sqlite3_stmt*& stmt = statements[static_cast<int>(which)];
  code = SQLITE_OK;
  if (!stmt) code = sqlite3_prepare_v2(db, SQL[static_cast<int>(which)], -1, &stmt, nullptr);
  return stmt;
}

Status PreferenceStore::WritePending(int& code) {
  // Runs a statement once and readies it for the next time; SQLITE_DONE becomes SQLITE_OK.
  auto run = [&](sqlite3_stmt* stmt) {
    code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (code == SQLITE_DONE) code = SQLITE_OK;
    return code == SQLITE_OK;
  };
  sqlite3_stmt* begin = Prepared(Sql::BEGIN, code);
  if (!begin || !run(begin)) return Error(DbError(db, "cannot write the preferences"));
  auto fail = [&](const char* what) -> Status {
    Error why(DbError(db, what));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
  };
  if (tableMissing && (code = sqlite3_exec(db, CREATE_TABLE, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail("cannot write the preferences");
  if (clearPending && (code = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail("cannot clear the preferences");
  for (const auto& [key, value] : pending) {
    sqlite3_stmt* s = Prepared(value ? Sql::PUT : Sql::REMOVE, code);
    if (!s) return fail("cannot write the preferences");
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(s, 2, static_cast<int>(value->index()));
      switch (value->index()) {
        case 0:
          sqlite3_bind_int(s, 3, std::get<0>(*value));
          break;
        case 1:
          sqlite3_bind_double(s, 3, std::get<1>(*value));
          break;
        default: {
          const std::string& t = std::get<2>(*value);
          sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
      }
    }
    if (!run(s)) return fail("cannot write the preferences");
  }
  sqlite3_stmt* commit = Prepared(Sql::COMMIT, code);
  if (!commit || !run(commit)) return fail("cannot commit the preferences");
  tableMissing = false;
  return {};
}

void PreferenceStore::RecoverFromDamage(const std::string& why) {
  fs::path file = folder / FILE_NAME;
  CloseFile();
  fs::path aside = MoveAside(file);
  // Keep what is in memory: it is the newest state and goes into the fresh file below.
  KeyMap<Value> keep = std::move(values);
  int code = SQLITE_OK;
  bool reopened = !aside.empty() && OpenFile(file, true, code).ok() && !readOnly;
  values = std::move(keep);
  if (!reopened) {
    CloseFile();
    readOnly = false;
    Log::Errorf(TAG, why, "; the file cannot be replaced, settings and progress of this run are not saved");
    return;
  }
  Log::Errorf(TAG, why, "; moved to \"", aside.string(), "\" and written afresh");
  pending.clear();
  for (const auto& [k, v] : values) pending[k] = v;
  clearPending = true;
}

bool PreferenceStore::Flush() {
  if (!HasUnflushedChanges()) return true;
  // Open said why once; the changes stay in memory for this run.
  if (readOnly) return false;
  if (!db) {
    // A store in memory has nowhere to write; its state simply is what it holds.
    if (folder.empty()) {
      pending.clear();
      clearPending = false;
      return true;
    }
    return false;
  }
  int code = SQLITE_OK;
  if (Status written = WritePending(code); !written) {
    if (!IsDamage(code)) {
      Log::Errorf(TAG, written.error(), "; will try again on the next save");
      return false;
    }
    RecoverFromDamage(written.error());
    if (!db) return false;
    if (Status again = WritePending(code); !again) {
      Log::Errorf(TAG, again.error(), "; will try again on the next save");
      return false;
    }
  }
  pending.clear();
  clearPending = false;
  return true;
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(values.size());
  for (const auto& [k, v] : values) out.push_back({k, v});
  SortByKey(out);
  return out;
}

namespace {
// Reads a copy of the file and its log in a temporary folder, where SQLite can make what it needs
// beside them; the same values as the file itself. False, with `error` as it was, when no copy
// can be made.
template <class Map>
bool ReadRowsOfCopy(const fs::path& file, Map& out, std::string& error, int& code) {
  try {
    TempFolder copy;
    fs::path inCopy = copy.Path() / file.filename();
    std::error_code ec;
    for (const char* suffix : {"", "-wal"}) {
      fs::path from = file.string() + suffix, to = inCopy.string() + suffix;
      if (!fs::exists(from, ec)) continue;
      if (!fs::copy_file(from, to, ec)) return false;
      // The copy keeps the original's mode; SQLite must be able to write beside what it reads.
      fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
      if (ec) return false;
    }
    out.clear();
    return ReadRows(inCopy, out, error, code);
  } catch (const std::exception&) {
    return false;  // no temporary folder
  }
}
}  // namespace

Result<std::vector<PreferenceStore::Entry>> PreferenceStore::ReadFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::vector<Entry>{};
  KeyMap<Value> loaded;
  std::string error;
  int code = SQLITE_OK;
  bool ok = ReadRows(file, loaded, error, code);
  // A file in WAL mode needs its log and index beside it, which a folder that cannot be written
  // may lack (a copied save, a read-only mount).
  if (!ok && ((code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_READONLY))
    ok = ReadRowsOfCopy(file, loaded, error, code);
  if (!ok) return Error("\"" + file.string() + "\": " + error);
  std::vector<Entry> out;
  for (auto& [k, v] : loaded) out.push_back({k, std::move(v)});
  SortByKey(out);
  return out;
}

}  // namespace pv
