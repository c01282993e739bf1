#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. For tests and benchmarks, and for reading a copy of a store where its own folder
// cannot be written (the constructor throws when no folder can be made).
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
