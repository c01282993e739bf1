#include "multiplayer/ReplayFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"

namespace pv {

namespace fs = std::filesystem;

namespace {
constexpr const char* TAG = "replay";

std::string& Folder() {
  static std::string folder = ".";
  return folder;
}

bool WriteAtomically(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    Log::Errorf(TAG, "cannot create ", path.parent_path().string(), ": ", ec.message());
    return false;
  }
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      Log::Errorf(TAG, "cannot write ", temp.string());
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    Log::Errorf(TAG, "cannot replace ", path.string(), ": ", ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
}  // namespace

std::string ReplayFile::DataFolder() { return Folder(); }
void ReplayFile::SetDataFolder(const std::string& folder) { Folder() = folder.empty() ? "." : folder; }

std::string ReplayFile::FileName(int map, int level) {
  return "M" + std::to_string(map) + "L" + std::to_string(level) + ".rp";
}

std::string ReplayFile::RecordPath() { return DataFolder() + REPLAYS_FOLDER; }
std::string ReplayFile::CurrentMatchPath() { return DataFolder() + MULTIPLAYER_FOLDER + CURRENT_MATCH; }

bool ReplayFile::IsSafeFileName(const std::string& fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.size() > 128) return false;
  for (char c : fileName)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool ReplayFile::Save(const ReplayData& data, const std::string& fileName) {
  if (!IsSafeFileName(fileName)) {
    Log::Errorf(TAG, "refusing replay file name '", fileName, "'");
    return false;
  }
  return WriteAtomically(fs::path(RecordPath()) / fileName, data.ToJSON());
}

std::optional<ReplayData> ReplayFile::Load(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) {
    Log::Warningf(TAG, "no replay at ", path);
    return std::nullopt;
  }
  if (size > ReplayData::MAX_TEXT_BYTES) {
    Log::Warningf(TAG, "replay ", path, " too large (", size, " bytes)");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    Log::Warningf(TAG, "cannot read ", path);
    return std::nullopt;
  }
  return ReplayData::TryFromJSON(text.str());
}

}  // namespace pv
