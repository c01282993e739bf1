/*
 * Saves and loads replay files below the process-wide data folder. Save and StartSave share the
 * name check and the write; StartSave may move the write to another thread and hands back a
 * Saving, whose Finish collects the status and logs a failure. Loading reads the text with a size
 * limit and leaves judging its content to ReplayData.
 */
#include "multiplayer/ReplayFile.h"

#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace pv {

namespace {
constexpr const char* TAG = "replay";

std::string Root() {
  return DataFolder::Get().Root().string();
}

// The folder is created by the write; the old file is replaced atomically.
Status Write(const std::string& fileName, const std::string& text) {
  // DataFolder gets a path relative to its root, so the + 1 skips the constant's leading slash:
  // "/replays/" and "M1L12.rp" give "replays/M1L12.rp".
  return DataFolder::Get().WriteText(std::string(ReplayFile::REPLAYS_FOLDER + 1) + fileName, text);
}

bool Report(const std::string& fileName, const Status& status) {
  if (!status) Log::Errorf(TAG, "replay ", fileName, " not saved: ", status.error());
  return status.ok();
}

// True means refused, so callers stop on true.
bool Refuse(const std::string& fileName) {
  if (ReplayFile::IsSafeFileName(fileName)) return false;
  Log::Errorf(TAG, "refusing replay file name '", fileName, "'");
  return true;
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
  // Separators are excluded below, so ".." matters only as the whole name; "a..b.rp" passes. The
  // length limit counts bytes.
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.size() > 128) return false;
  for (char c : fileName)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool ReplayFile::Save(const ReplayData& data, const std::string& fileName) {
  return !Refuse(fileName) && Report(fileName, Write(fileName, data.ToJSON()));
}

ReplayFile::Saving ReplayFile::StartSave(const ReplayData& data, const std::string& fileName,
                                         bool besideAnother) {
  Saving saving;
  // The returned Saving has no valid future, so its Finish gives false.
  if (Refuse(fileName)) return saving;
  saving.fileName = fileName;
  // In a folder held in memory the syncs cost nothing.
  if (besideAnother && !Files::IsInMemory(DataFolder::Get().Root())) {
    try {
      // The lambda holds its own copies of record and name, so the caller may change or drop both
      // while the thread runs.
      saving.written =
          std::async(std::launch::async, [data, fileName] { return Write(fileName, data.ToJSON()); });
      return saving;
    } catch (const std::system_error&) {
      // No thread to be had: written here and now.
    }
  }
  // A future that is already fulfilled lets Finish treat this write like one from a thread.
  std::promise<Status> now;
  now.set_value(Write(fileName, data.ToJSON()));
  saving.written = now.get_future();
  return saving;
}

bool ReplayFile::Saving::Finish() {
  // get() leaves the future invalid, so a second call ends here. That lets the destructor call
  // Finish after an explicit one, or on a moved-from object, without logging twice.
  if (!written.valid()) return false;
  return Report(fileName, written.get());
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
