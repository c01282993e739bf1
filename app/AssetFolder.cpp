#include "AssetFolder.h"

namespace pv {

std::filesystem::path BuiltInAssetFolder(const std::filesystem::path& binary,
                                         const std::filesystem::path& relative,
                                         const std::filesystem::path& fallback) {
  if (binary.empty()) return fallback;
  std::error_code ec;
  std::filesystem::path beside = (binary.parent_path() / relative).lexically_normal();
  return std::filesystem::is_directory(beside, ec) ? beside : fallback;
}

std::filesystem::path RunningBinary() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

}  // namespace pv
