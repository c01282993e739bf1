#include "multiplayer/ReplayFile.h"

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace pv {

namespace {
constexpr const char* TAG = "replay";

std::string Root() {
  return DataFolder::Get().Root().string();
}
}  // namespace

void ReplayFile::SetDataFolder(const std::string& folder) {
  Status status = DataFolder::SetRoot(folder);
  if (!status) Log::Errorf(TAG, "data folder ", folder, ": ", status.error());
}

std::string ReplayFile::FileName(int map, int level) {
  return "M" + std::to_string(map) + "L" + std::to_string(level) + ".rp";
}

std::string ReplayFile::RecordPath() {
  return Root() + REPLAYS_FOLDER;
}
std::string ReplayFile::CurrentMatchPath() {
  return Root() + MULTIPLAYER_FOLDER + CURRENT_MATCH;
}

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
  // The folder is created by the write; the old file is replaced atomically.
  Status status = DataFolder::Get().WriteText(std::string(REPLAYS_FOLDER + 1) + fileName, data.ToJSON());
  if (!status) {
    Log::Errorf(TAG, "replay ", fileName, " not saved: ", status.error());
    return false;
  }
  return true;
}

std::optional<ReplayData> ReplayFile::Load(const std::string& path) {
  Result<std::string> text = Files::ReadText(path, ReplayData::MAX_TEXT_BYTES);
  if (!text) {
    Log::Warningf(TAG, "no replay read from ", path, ": ", text.error());
    return std::nullopt;
  }
  return ReplayData::TryFromJSON(*text);
}

std::optional<ReplayData> ReplayFile::LoadRecorded(const std::string& fileName) {
  if (!IsSafeFileName(fileName)) {
    Log::Warningf(TAG, "refusing replay file name '", fileName, "'");
    return std::nullopt;
  }
  return Load(RecordPath() + fileName);
}

}  // namespace pv
