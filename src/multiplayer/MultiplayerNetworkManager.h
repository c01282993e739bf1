#pragma once
// The match service client of the lobby: uploads the last saved replay to the match processor and
// asks the match finder for an opponent on the chosen map, keeping the answer as the current match
// ("/multiplayer/currentMatch.rp") and in MultiplayerController::replayData. Both run as routines
// of the main loop; their outcome goes to a single receiver each.
#include <functional>
#include <string>

#include "multiplayer/ReplayData.h"
#include "platform/net/HttpOperation.h"
#include "platform/scene/Component.h"

namespace pv {

class MultiplayerNetworkManager : public Component {
 public:
  using OnDownloadDone = std::function<void(bool success)>;
  using OnUploadDone = std::function<void(bool success)>;

  static inline bool DEBUG = false;
  static constexpr const char* MATCHFINDER_PATH = "/apps/api/pavolette/multiplayer/v1/matchfinder.php";
  static constexpr const char* MATCHPROCESSOR_PATH = "/apps/api/pavolette/multiplayer/v1/matchprocessor.php";
  static constexpr const char* GAMEPLAY_FOLDER = "/multiplayer";
  static constexpr const char* CURRENT_MATCH_FILENAME = "currentMatch.rp";
  static MultiplayerNetworkManager* Instance;

  OnDownloadDone onDownloadDone;
  OnUploadDone onUploadDone;

  // The service's full addresses: the stored base address and the fixed paths.
  static std::string URL_MATCHFINDER();
  static std::string URL_MATCHPROCESSOR();
  // Data folder + "/multiplayer/", and the current match file in it.
  static std::string BasePath();
  static std::string GamePlayFilePath();
  static bool IsMatchReady();

  // Deletes the current match file.
  static void Clear();
  // Uploads ReplayRecorder::RecordPath() + fileName; the outcome goes to onUploadDone.
  void SendMatch(const std::string& fileName);
  // Asks for an opponent on PlayerSelection's map; the outcome goes to onDownloadDone.
  void FindMatch();
  // Stops a running upload and search; then a set download receiver hears false.
  void Cancel();

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine UploadRoutine(std::string fileName);
  Routine SearchRoutine();
  void Debug(const std::string& message) const;
  void UploadDone(bool success);
  void DownloadDone(bool success);

  RoutineHandle uploadHandle, searchHandle;
  HttpOperation upload, search;
};

}  // namespace pv
