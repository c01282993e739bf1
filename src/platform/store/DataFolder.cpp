#include "platform/store/DataFolder.h"

#include "platform/store/Files.h"

namespace pv {
namespace fs = std::filesystem;

DataFolder& DataFolder::Get() {
  static DataFolder folder;
  return folder;
}

FileStatus DataFolder::SetRoot(const fs::path& root) {
  Get().root = root.empty() ? fs::path() : fs::absolute(root).lexically_normal();
  if (root.empty()) return {};
  return Files::CreateFolder(Get().root);
}

FileResult<fs::path> DataFolder::Resolve(std::string_view relative) const {
  using R = FileResult<fs::path>;
  if (root.empty()) return R::Failure("no data folder");
  if (relative.empty()) return R::Failure("empty file name");
  if (relative.find('\0') != std::string_view::npos) return R::Failure("file name with a NUL character");
  auto refuse = [&](const char* why) { return R::Failure("\"" + std::string(relative) + "\" " + why); };
  fs::path rel(relative);
  if (rel.is_absolute()) return refuse("is not inside the data folder");
  fs::path out = root;
  for (const auto& part : rel) {
    if (part == "..") return refuse("is not inside the data folder");
    if (part.empty() || part == ".") continue;
    out /= part;
  }
  if (out == root) return refuse("names the data folder itself");
  return R::Success(std::move(out));
}

FileStatus DataFolder::CreateFolder(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return FileStatus::Failure(p.error);
  return Files::CreateFolder(p.value);
}

bool DataFolder::Exists(std::string_view relative) const {
  auto p = Resolve(relative);
  return p && Files::Exists(p.value);
}

FileResult<std::string> DataFolder::ReadText(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return FileResult<std::string>::Failure(p.error);
  return Files::ReadText(p.value);
}

FileResult<std::vector<uint8_t>> DataFolder::ReadBytes(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return FileResult<std::vector<uint8_t>>::Failure(p.error);
  return Files::ReadBytes(p.value);
}

FileStatus DataFolder::WriteText(std::string_view relative, std::string_view text) const {
  auto p = Resolve(relative);
  if (!p) return FileStatus::Failure(p.error);
  if (auto made = Files::CreateFolder(p.value.parent_path()); !made) return made;
  return Files::WriteText(p.value, text);
}

FileStatus DataFolder::WriteBytes(std::string_view relative, std::span<const uint8_t> bytes) const {
  auto p = Resolve(relative);
  if (!p) return FileStatus::Failure(p.error);
  if (auto made = Files::CreateFolder(p.value.parent_path()); !made) return made;
  return Files::WriteBytes(p.value, bytes);
}

FileStatus DataFolder::Delete(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return FileStatus::Failure(p.error);
  return Files::Delete(p.value);
}

FileResult<std::chrono::system_clock::time_point> DataFolder::LastWriteTime(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return FileResult<std::chrono::system_clock::time_point>::Failure(p.error);
  return Files::LastWriteTime(p.value);
}

}  // namespace pv
