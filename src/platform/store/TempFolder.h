#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. For tests and benchmarks.
#include <filesystem>

namespace pv {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace pv
