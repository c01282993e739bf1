#pragma once
// The preference store's write-ahead log on disk: its length, kept steady so that a commit's sync
// writes data only, and how a connection opens it.
#include <cstdint>

struct sqlite3;

namespace pv {

class StoreLog {
 public:
  // The log is copied into the file and emptied once it holds this many pages: a flush writes a
  // page or two, so that is about every twenty runs, and a short log keeps each start's reading
  // of it short.
  static constexpr int PAGES = 32;
  // Its length on disk between those checkpoints: room for PAGES frames and a spare two, at
  // SQLite's default page of 4096 bytes (24 bytes of frame header each, 32 of log header).
  static constexpr int64_t BYTES = 32 + (PAGES + 2) * (24 + 4096);

  // Grows the log of the database `name` to BYTES with zeros past its end. Not synced: a power
  // cut before the file system writes them leaves a shorter log, nothing else.
  static void KeepLength(sqlite3* db, const char* name);
  // The name of the VFS the store's writing connection opens its file with; registered on the
  // first call.
  static const char* Vfs();
};

}  // namespace pv
