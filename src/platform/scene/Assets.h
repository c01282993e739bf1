#pragma once
// The folders assets are read from, searched in order (an --assets folder first, then the
// built-in one). Asset names are relative paths; names that would leave their folder are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pv {

class Assets {
 public:
  void AddRootFront(const std::filesystem::path& dir);
  void AddRootBack(const std::filesystem::path& dir);
  const std::vector<std::filesystem::path>& Roots() const { return roots; }
  // First existing file for a relative name such as "scenes/main.json".
  std::optional<std::filesystem::path> Resolve(const std::string& relative) const;
  // True for a plain relative name: no absolute path, no "..", no empty or "." segments.
  static bool IsSafeName(const std::string& relative);

 private:
  std::vector<std::filesystem::path> roots;
};

}  // namespace pv
