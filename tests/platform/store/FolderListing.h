#pragma once
// The names in a folder, sorted: what a test expects a folder to hold after a write.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace pv::test {

inline std::vector<std::string> Listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace pv::test
