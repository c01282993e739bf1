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
#include "platform/store/PreferenceFile.h"
#include "platform/store/StoreLog.h"

namespace pv {
namespace fs = std::filesystem;
namespace {
constexpr const char* TAG = "store";

const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Called by SQLite after each commit, with the log's length in pages. A long log is emptied, not
// only copied: SQLite starts it over only at a later write of the same connection, and a run
// flushes once or twice, so a copied log would still grow from run to run. A failure leaves the
// log for the next commit to try. Its length on disk is then kept: a commit that writes within the
// file's length syncs its data alone, where one that grows the file also commits the file
// system's journal.
int EmptyLongLog(void*, sqlite3* db, const char* name, int pages) {
  if (pages >= StoreLog::PAGES)
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  StoreLog::KeepLength(db, name);
  return SQLITE_OK;
}

bool CanWriteIn(const fs::path& folder) {
  return ::access(folder.c_str(), W_OK) == 0;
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

  // The lock file, not the database, carries the instance lock: it is taken before anything is
  // read, it tells a second game at once that it may only read, and that game must never write
  // its stale copy over the first one's progress.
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
  if (!CanWriteIn(folder)) {
    // Its files may still take writes, but nothing could be set aside or made beside them.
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
  if (!PreferenceFile::IsDamage(code) && !CanWriteIn(folder)) {
    // The files are there but SQLite cannot make its log or index beside them.
    UseReadOnly(file, unwritableFolder());
    return true;
  }
  if (!existed || !PreferenceFile::IsDamage(code)) {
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
  PreferenceFile::Configure();
  std::string error;
  sqlite3* handle = nullptr;
  code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, StoreLog::Vfs());
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, PreferenceFile::BUSY_TIMEOUT_MS);
    PreferenceFile::Rows rows;
    bool noTable = fresh;
    const bool writable = !sqlite3_db_readonly(handle, "main");
    // The instance lock already keeps every other game to reading, so a writing connection takes
    // the file for itself before its first read: SQLite then keeps the log's index in memory
    // instead of making, truncating and growing the -shm file at every start. Readers of a held
    // file read a copy of it (PreferenceFile::ReadRows). A file that cannot be written cannot be
    // locked for writing, so it is read as before.
    if (writable) PreferenceFile::Exec(handle, "PRAGMA locking_mode=EXCLUSIVE", error, code);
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
      return PreferenceFile::UsesLog(handle) ||
             PreferenceFile::Exec(
                 handle,
                 fresh ? "PRAGMA journal_mode=OFF; PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=WAL",
                 error, code);
    };
    if (PreferenceFile::SyncFully(handle, error, code) &&
        (fresh || PreferenceFile::LoadRows(handle, rows, error, code, &noTable)) && (!writable || useLog())) {
      values.clear();
      for (auto& row : rows) values[std::move(row.key)] = std::move(row.value);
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
    error = PreferenceFile::Describe(handle, "cannot open the preference file");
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
  if (!begin || !run(begin)) return Error(PreferenceFile::Describe(db, "cannot write the preferences"));
  auto fail = [&](const char* what) -> Status {
    Error why(PreferenceFile::Describe(db, what));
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
    if (!PreferenceFile::IsDamage(code)) {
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

Result<std::vector<PreferenceStore::Entry>> PreferenceStore::ReadFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::vector<Entry>{};
  PreferenceFile::Rows rows;
  std::string error;
  int code = SQLITE_OK;
  if (!PreferenceFile::ReadRows(file, rows, error, code)) return Error("\"" + file.string() + "\": " + error);
  SortByKey(rows);
  return rows;
}

}  // namespace pv
