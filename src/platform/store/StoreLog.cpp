#include "platform/store/StoreLog.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

namespace pv {
namespace {
constexpr int FRAME_BYTES = 24 + 4096;

constexpr const char* VFS_NAME = "pavolette-store";
sqlite3_vfs* base = nullptr;

// A log is opened without SQLITE_OPEN_CREATE when it is there already and has been grown to its
// kept length, which only happens after a commit of it was synced, its folder included: SQLite
// then skips syncing the folder again at the connection's first commit. Anything else (a short or
// missing log, one that vanished meanwhile) is opened as SQLite asks.
int OpenKeptLog(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  struct stat st {};
  if ((flags & SQLITE_OPEN_WAL) && (flags & SQLITE_OPEN_CREATE) && name && ::stat(name, &st) == 0 &&
      S_ISREG(st.st_mode) && st.st_size >= StoreLog::BYTES &&
      base->xOpen(base, name, file, flags & ~SQLITE_OPEN_CREATE, outFlags) == SQLITE_OK)
    return SQLITE_OK;
  return base->xOpen(base, name, file, flags, outFlags);
}
}  // namespace

void StoreLog::KeepLength(sqlite3* db, const char* name) {
  sqlite3_file* log = nullptr;
  sqlite3_int64 size = 0;
  if (sqlite3_file_control(db, name, SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
      !log->pMethods || log->pMethods->xFileSize(log, &size) != SQLITE_OK)
    return;
  // SQLite reads a log only up to its first frame that does not belong to it, and a zeroed header
  // reads as an empty log, so the zeros are never taken for frames.
  static const char zeros[FRAME_BYTES] = {};
  while (size < BYTES) {
    const int n = static_cast<int>(std::min<sqlite3_int64>(FRAME_BYTES, BYTES - size));
    if (log->pMethods->xWrite(log, zeros, n, size) != SQLITE_OK) return;
    size += n;
  }
}

const char* StoreLog::Vfs() {
  static const bool registered = [] {
    static sqlite3_vfs vfs = [] {
      base = sqlite3_vfs_find(nullptr);
      sqlite3_vfs v = *base;
      v.pNext = nullptr;
      v.zName = VFS_NAME;
      v.xOpen = OpenKeptLog;
      return v;
    }();
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  }();
  return registered ? VFS_NAME : nullptr;
}

}  // namespace pv
