/*
 * Exchanges replays with the match service in two coroutines, one for the upload and one for the
 * search, and reports each result through a callback the lobby sets. A found match is kept twice:
 * as a file in the data folder, whose existence is what IsMatchReady tests, and parsed in
 * MultiplayerController::replayData, which the race reads. Clear removes the file only. Callbacks
 * have to be set before the matching call, since some failures are reported before it returns.
 */
#include "multiplayer/MultiplayerNetworkManager.h"

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/ReplayFile.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "services/ServiceAddress.h"
#include "services/WebConfigurator.h"

namespace pv {

MultiplayerNetworkManager* MultiplayerNetworkManager::Instance = nullptr;

namespace {
constexpr const char* TAG = "match";
}

std::string MultiplayerNetworkManager::URL_MATCHFINDER() {
  return ServiceAddress::Url(MATCHFINDER_PATH);
}
std::string MultiplayerNetworkManager::URL_MATCHPROCESSOR() {
  return ServiceAddress::Url(MATCHPROCESSOR_PATH);
}

std::string MultiplayerNetworkManager::BasePath() {
  return DataFolder::Get().Root().string() + GAMEPLAY_FOLDER + "/";
}
std::string MultiplayerNetworkManager::GamePlayFilePath() {
  return BasePath() + CURRENT_MATCH_FILENAME;
}

bool MultiplayerNetworkManager::IsMatchReady() {
  // IsSet is tested first because the path is built from the data folder's root.
  return DataFolder::Get().IsSet() && Files::Exists(GamePlayFilePath());
}

void MultiplayerNetworkManager::Clear() {
  if (!DataFolder::Get().IsSet()) return;
  // Through the data folder, which refuses while another running game owns it.
  if (Status s = DataFolder::Get().Delete(std::string(GAMEPLAY_FOLDER + 1) + "/" + CURRENT_MATCH_FILENAME);
      !s)
    Log::Warningf(TAG, "current match not deleted: ", s.error());
}

void MultiplayerNetworkManager::Awake() {
  Instance = this;
}

void MultiplayerNetworkManager::OnDestroy() {
  // Ends both requests with the component, whose callbacks should not be reached after it is gone.
  upload.Cancel();
  search.Cancel();
  if (Instance == this) Instance = nullptr;
}

void MultiplayerNetworkManager::Debug(const std::string& message) const {
  if (DEBUG) Log::Warning(TAG, message);
}

void MultiplayerNetworkManager::UploadDone(bool success) {
  if (onUploadDone) onUploadDone(success);
}
void MultiplayerNetworkManager::DownloadDone(bool success) {
  if (onDownloadDone) onDownloadDone(success);
}

void MultiplayerNetworkManager::SendMatch(const std::string& fileName) {
  if (!WebConfigurator::Instance().data.allowReplayUploads) {
    Debug("upload disabled");
    // Reported as a failure at once; the lobby then goes on to the search and keeps the replay.
    UploadDone(false);
    return;
  }
  uploadHandle = StartCoroutine(UploadRoutine(fileName));
}

// Takes the name by value, so the coroutine holds its own copy across the wait; a reference could
// outlive the caller's string.
Routine MultiplayerNetworkManager::UploadRoutine(std::string fileName) {
  const std::string path = ReplayFile::RecordPath() + fileName;
  // Tested here as well as in the lobby, since SendMatch accepts a name from any caller.
  if (!ReplayFile::IsSafeFileName(fileName) || !Files::Exists(path)) {
    UploadDone(false);
    Debug("file not found!");
    co_return;
  }
  const PlayerData& player = PlayerData::Instance();
  if (player.playerId.empty() || player.playerName.empty()) {
    UploadDone(false);
    Debug("user not authenticated!");
    co_return;
  }
  std::optional<ReplayData> replay = ReplayFile::Load(path);
  if (!replay) {
    // A damaged file is not worth sending: the service would refuse it.
    UploadDone(false);
    Debug("file not found!");
    co_return;
  }
  // Stamps the replay with the current player, so the id and name inside the file part match the
  // form fields next to it.
  replay->playerId = player.playerId;
  replay->playerName = player.playerName;
  // The file part carries the stamped replay written out again as JSON, not the bytes on disk;
  // only the file name is taken over.
  upload = Http::Send(HttpRequest::PostMultipart(
      URL_MATCHPROCESSOR(),
      {HttpPart::Text("action", "uploadReplay"), HttpPart::Text("file", "file"),
       HttpPart::Text("map", std::to_string(replay->map)),
       HttpPart::Text("level", std::to_string(replay->level)), HttpPart::Text("playerId", player.playerId),
       HttpPart::Text("playerName", player.playerName),
       HttpPart::File("file", fileName, "application/json", replay->ToJSON())}));
  // Suspends until the answer arrives; Cancel can stop the coroutine here, and then nothing below
  // runs.
  HttpResponse r = co_await upload;
  if (!r.ok) {
    Debug(r.error);
    UploadDone(false);
    co_return;
  }
  Debug("Upload completed!");
  Debug("Status " + r.body);
  // In the lobby this callback forgets the replay and starts the search.
  UploadDone(true);
}

void MultiplayerNetworkManager::FindMatch() {
  Debug("searching...");
  searchHandle = StartCoroutine(SearchRoutine());
}

Routine MultiplayerNetworkManager::SearchRoutine() {
  // Asks for an opponent on the chosen map; the player's own id goes along with the request.
  search = Http::Send(
      HttpRequest::PostForm(URL_MATCHFINDER(), {{"action", "randMatch"},
                                                {"playerId", PlayerData::Instance().playerId},
                                                {"map", std::to_string(PlayerSelection::Instance().map)}}));
  HttpResponse r = co_await search;
  if (!r.ok) {
    Debug(r.body);
    Debug(r.error);
    DownloadDone(false);
    co_return;
  }
  // An answer the race could not run (not a replay, or without samples) counts as no match, and
  // leaves no current match behind.
  std::optional<ReplayData> replay = ReplayData::TryFromJSON(r.body);
  if (!replay || replay->Transforms.empty()) {
    Log::Warning(TAG, "the match finder's answer is not a replay to race");
    DownloadDone(false);
    co_return;
  }
  // Written before replayData is replaced: if saving fails, the search counts as failed and the
  // previous replayData stays untouched. The raw answer is stored, not a rewritten copy.
  if (Status s = DataFolder::Get().WriteText(std::string(GAMEPLAY_FOLDER + 1) + "/" + CURRENT_MATCH_FILENAME,
                                             r.body);
      !s) {
    Log::Warningf(TAG, "current match not saved: ", s.error());
    DownloadDone(false);
    co_return;
  }
  // Must come before DownloadDone, whose handler in the lobby reads the level and the name from
  // it.
  MultiplayerController::replayData = std::move(*replay);
  DownloadDone(true);
  Debug("GamePlay saved " + GamePlayFilePath());
}

// Stops whichever coroutine was started and clears both handles. Only the search is reported as
// failed: reporting the upload would make the lobby start a new search.
void MultiplayerNetworkManager::Cancel() {
  if (uploadHandle) StopCoroutine(uploadHandle);
  if (searchHandle) StopCoroutine(searchHandle);
  uploadHandle = searchHandle = {};
  // A request already sent runs out on its own; its answer is no longer awaited.
  DownloadDone(false);
}

}  // namespace pv
