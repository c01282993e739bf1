/*
 * Reads and writes files by relative name beneath one root folder, shared by the whole process
 * through Get. Each call that takes a name first has Resolve turn it into a path under the root or
 * an error. Calls that change the disk then ask Writable before they hand over to Files. SetRoot
 * has to come first, since names are refused while the root is empty.
 */
#include "platform/store/DataFolder.h"

#include "platform/store/Files.h"

namespace pv {
namespace fs = std::filesystem;

Status DataFolder::Writable() const {
  if (readOnly) return Error("another running game holds the data folder; nothing is written");
  return {};
}

DataFolder& DataFolder::Get() {
  static DataFolder folder;
  return folder;
}

Status DataFolder::SetRoot(const fs::path& root) {
  // Made absolute, so a later change of the working directory does not move the folder. An empty
  // root switches the folder off.
  Get().root = root.empty() ? fs::path() : fs::absolute(root).lexically_normal();
  Get().readOnly = false;
  if (root.empty()) return {};
  return Files::CreateFolder(Get().root);
}

Result<fs::path> DataFolder::Resolve(std::string_view relative) const {
  if (root.empty()) return Error("no data folder");
  if (relative.empty()) return Error("empty file name");
  // System calls that take C strings would cut the name short at the NUL.
  if (relative.find('\0') != std::string_view::npos) return Error("file name with a NUL character");
  auto refuse = [&](const char* why) { return Error("\"" + std::string(relative) + "\" " + why); };
  fs::path rel(relative);
  if (rel.is_absolute()) return refuse("is not inside the data folder");
  fs::path out = root;
  for (const auto& part : rel) {
    // Refused wherever it stands, even in "a/../b", which would end up inside.
    if (part == "..") return refuse("is not inside the data folder");
    if (part.empty() || part == ".") continue;
    out /= part;
  }
  // Reached by names such as "." whose parts were all skipped.
  if (out == root) return refuse("names the data folder itself");
  return out;
}

Status DataFolder::CreateFolder(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return Error(p.error());
  if (auto w = Writable(); !w) return w;
  return Files::CreateFolder(*p);
}

bool DataFolder::Exists(std::string_view relative) const {
  auto p = Resolve(relative);
  // A refused name counts as a missing file.
  return p && Files::Exists(*p);
}

Result<std::string> DataFolder::ReadText(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return Error(p.error());
  return Files::ReadText(*p);
}

Result<std::vector<uint8_t>> DataFolder::ReadBytes(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return Error(p.error());
  return Files::ReadBytes(*p);
}

Status DataFolder::WriteText(std::string_view relative, std::string_view text) const {
  auto p = Resolve(relative);
  if (!p) return Error(p.error());
  if (auto w = Writable(); !w) return w;
  // Lets a name in a new subfolder be written without a CreateFolder call first.
  if (auto made = Files::CreateFolder(p->parent_path()); !made) return made;
  return Files::WriteText(*p, text);
}

Status DataFolder::WriteBytes(std::string_view relative, std::span<const uint8_t> bytes) const {
  auto p = Resolve(relative);
  if (!p) return Error(p.error());
  if (auto w = Writable(); !w) return w;
  if (auto made = Files::CreateFolder(p->parent_path()); !made) return made;
  return Files::WriteBytes(*p, bytes);
}

Status DataFolder::Delete(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return Error(p.error());
  if (auto w = Writable(); !w) return w;
  return Files::Delete(*p);
}

Result<int> DataFolder::RemoveLeftoverTemporaries() const {
  // Works on the root itself, which Resolve refuses, so the empty root is checked here.
  if (root.empty()) return Error("no data folder");
  if (auto w = Writable(); !w) return Error(w.error());
  return Files::RemoveLeftoverTemporaries(root);
}

Result<std::chrono::system_clock::time_point> DataFolder::LastWriteTime(std::string_view relative) const {
  auto p = Resolve(relative);
  if (!p) return Error(p.error());
  return Files::LastWriteTime(*p);
}

}  // namespace pv
