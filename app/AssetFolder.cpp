/*
 * Finds where the built-in assets are read from: RunningBinary gets the process's own path from
 * the kernel, and BuiltInAssetFolder turns it into a folder near the binary, or the fallback.
 */
#include "AssetFolder.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace pv {

std::filesystem::path BuiltInAssetFolder(const std::filesystem::path& binary,
                                         const std::filesystem::path& relative,
                                         const std::filesystem::path& fallback) {
  // With no binary path, `relative` would be looked up from the working directory.
  if (binary.empty()) return fallback;
  std::error_code ec;
  std::filesystem::path beside = (binary.parent_path() / relative).lexically_normal();
  return std::filesystem::is_directory(beside, ec) ? beside : fallback;
}

std::filesystem::path RunningBinary() {
  // readlink straight away: std::filesystem::read_symlink asks for the link's status first.
  std::string exe(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
  // readlink cuts a long path without an error, so a completely filled buffer counts as a failure.
  if (n <= 0 || static_cast<size_t>(n) >= exe.size()) return {};
  exe.resize(static_cast<size_t>(n));
  return exe;
}

}  // namespace pv
