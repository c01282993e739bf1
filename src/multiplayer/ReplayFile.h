#pragma once
// Where replays live on disk and how they are written: "M{map}L{level}.rp" under the data folder's
// "/replays/", the downloaded opponent as "/multiplayer/currentMatch.rp". The data folder is the
// process-wide DataFolder; while it is unset, saving fails with a log line.
#include <future>
#include <optional>
#include <string>

#include "multiplayer/ReplayData.h"
#include "platform/result/Result.h"

namespace pv {

class ReplayFile {
 public:
  static constexpr const char* REPLAYS_FOLDER = "/replays/";
  static constexpr const char* MULTIPLAYER_FOLDER = "/multiplayer/";
  static constexpr const char* CURRENT_MATCH = "currentMatch.rp";

  // Points the process-wide data folder at `folder` (empty: unset), as --data-dir does.
  static void SetDataFolder(const std::string& folder);

  // "M1L12.rp" for map 1, level 12.
  static std::string FileName(int map, int level);
  // Data folder + "/replays/".
  static std::string RecordPath();
  // Data folder + "/multiplayer/currentMatch.rp".
  static std::string CurrentMatchPath();
  // True for a plain replay file name ("M0L3.rp", "currentMatch.rp"): no folders, no "..".
  static bool IsSafeFileName(const std::string& fileName);

  // Writes the replay to RecordPath() + fileName, creating the folder, replacing any older file
  // atomically. False (with a log line) when the name is unsafe or the write fails.
  static bool Save(const ReplayData& data, const std::string& fileName);

  // A replay being written on a thread of its own, so that its syncs run beside another save (the
  // store's commit) and the file system can take them together.
  class Saving {
   public:
    Saving() = default;
    // Waits for the write: true when the file is written, else false with Save's log line. A
    // default one, or one already finished, gives false.
    bool Finish();
    ~Saving() { Finish(); }
    Saving(Saving&&) = default;
    Saving& operator=(Saving&&) = delete;

   private:
    friend class ReplayFile;
    std::string fileName;
    std::future<Status> written;
  };
  // Save, with the replay made and written on its own thread while the caller makes another save
  // (`besideAnother`); written here and now without one, or in a folder held in memory, where a
  // thread would cost more than it saves. The record is copied, so it may change at once.
  static Saving StartSave(const ReplayData& data, const std::string& fileName, bool besideAnother);
  // Reads a replay file; nothing (with a log line) when it is missing, too large or not a replay.
  static std::optional<ReplayData> Load(const std::string& path);
  // Reads RecordPath() + fileName.
  static std::optional<ReplayData> LoadRecorded(const std::string& fileName);
};

}  // namespace pv
