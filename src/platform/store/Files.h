#pragma once
// Whole-file operations on paths of the local file system.
//
// Writes are atomic: the content goes to a temporary file in the same folder, is flushed to the
// disk and then renamed over the target, so a reader (or the next run after a crash) sees the old
// content or the new one, never a part. A file that holds the content already is synced in place
// (and its last-write time moved on) instead. Most callers want DataFolder, which keeps paths
// inside the game's data folder.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result/Result.h"

namespace pv {

class Files {
 public:
  // Longest file the read operations load, so a stray huge file cannot exhaust memory.
  static constexpr size_t DEFAULT_MAX_READ = 64u << 20;

  // Creates the folder and its missing parents; succeeds when it exists already. Each folder it
  // makes is synced into its parent, so that the folder survives a power cut with the files
  // synced inside it; a folder that exists costs one stat.
  static Status CreateFolder(const std::filesystem::path& folder);
  // True when a file or folder exists at the path.
  static bool Exists(const std::filesystem::path& path);
  static Result<std::string> ReadText(const std::filesystem::path& file, size_t maxBytes = DEFAULT_MAX_READ);
  static Result<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file,
                                                size_t maxBytes = DEFAULT_MAX_READ);
  // Replaces the file's content atomically. The folder must exist.
  static Status WriteText(const std::filesystem::path& file, std::string_view text);
  static Status WriteBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
  // Removes a file (not a folder); succeeds when there was nothing to remove.
  static Status Delete(const std::filesystem::path& file);
  // Removes, in `folder` and the folders below it, the temporary files of atomic writes whose
  // writing process is gone (a crash or power loss between writing and renaming); returns how
  // many went.
  static Result<int> RemoveLeftoverTemporaries(const std::filesystem::path& folder);
  // True when the path lies on a file system held in memory only (tmpfs, ramfs), where a sync
  // costs nothing and nothing outlives a power cut anyway; false when that cannot be told.
  static bool IsInMemory(const std::filesystem::path& path);
  // Time of the last change of the file's content.
  static Result<std::chrono::system_clock::time_point> LastWriteTime(const std::filesystem::path& path);
};

}  // namespace pv
