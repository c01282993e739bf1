/*
 * Finds asset files by relative name in an ordered list of folders, where the first folder holding
 * a regular file of that name wins. Names are checked before the disk is touched.
 */
#include "platform/scene/Assets.h"

#include <algorithm>

namespace pv {

void Assets::AddRootFront(const std::filesystem::path& dir) {
  roots.insert(roots.begin(), dir);
}
void Assets::AddRootBack(const std::filesystem::path& dir) {
  roots.push_back(dir);
}

bool Assets::IsSafeName(const std::string& relative) {
  if (relative.empty() || relative.size() > 512) return false;
  std::filesystem::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // A trailing slash yields an empty last part, so "scenes/" is refused.
  for (const auto& part : p) {
    const std::string s = part.string();
    if (s.empty() || s == "." || s == "..") return false;
  }
  return relative.find('\\') == std::string::npos && relative.find('\0') == std::string::npos;
}

std::optional<std::filesystem::path> Assets::Resolve(const std::string& relative) const {
  if (!IsSafeName(relative)) return std::nullopt;
  for (const auto& root : roots) {
    std::error_code ec;
    auto p = root / relative;
    // With the error code, a folder that cannot be read counts as a miss instead of throwing.
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

}  // namespace pv
