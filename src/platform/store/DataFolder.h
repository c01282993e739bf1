#pragma once
// The game's data folder: saves, replays, downloaded images. Paths given to it are relative
// ("replays/M0L3.rp") and never leave the folder: an absolute path or a ".." part is refused, so a
// file name that came from outside cannot reach anything else.
//
// One process-wide folder, set by the application at start (--data-dir) and by tests to a
// temporary folder; until it is set every operation fails with "no data folder". While another
// running game holds the folder, this one is set read-only: every write, deletion and new folder
// is refused, so the second game changes nothing at all.
#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result/Result.h"

namespace pv {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root = {}) : root(std::move(root)) {}

  // The process-wide folder.
  static DataFolder& Get();
  // Points the process-wide folder at `root` (empty: unset) and creates it.
  static Status SetRoot(const std::filesystem::path& root);

  const std::filesystem::path& Root() const { return root; }
  bool IsSet() const { return !root.empty(); }
  // Refuses (or allows again) every change to the folder; reads go on.
  void SetReadOnly(bool refuse) { readOnly = refuse; }
  bool IsReadOnly() const { return readOnly; }
  // Removes the temporary files that interrupted atomic writes left anywhere in the folder (a
  // writer that is still running keeps its own); returns how many went.
  Result<int> RemoveLeftoverTemporaries() const;

  // The absolute path of a relative one, or a failure when it would leave the folder.
  Result<std::filesystem::path> Resolve(std::string_view relative) const;

  Status CreateFolder(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  Result<std::string> ReadText(std::string_view relative) const;
  Result<std::vector<uint8_t>> ReadBytes(std::string_view relative) const;
  // Atomic replacement; the file's folder is created when missing.
  Status WriteText(std::string_view relative, std::string_view text) const;
  Status WriteBytes(std::string_view relative, std::span<const uint8_t> bytes) const;
  Status Delete(std::string_view relative) const;
  Result<std::chrono::system_clock::time_point> LastWriteTime(std::string_view relative) const;

 private:
  Status Writable() const;
  std::filesystem::path root;
  bool readOnly = false;
};

}  // namespace pv
