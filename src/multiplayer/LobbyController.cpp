/*
 * Drives the lobby as a chain of callbacks: a press on next uploads the last replay, the upload's
 * result starts the search, and the search's result updates the labels and closes the wait panel.
 * The network manager on the same object does the requests and reports back through onUploadDone
 * and onDownloadDone. Whether next searches or opens the game depends on the match file the search
 * leaves on disk, not on a flag here.
 */
#include "multiplayer/LobbyController.h"

#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/hud/UILoading.h"
#include "localization/Localizator.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerNetworkManager.h"
#include "multiplayer/ReplayFile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace pv {

LobbyController* LobbyController::Instance = nullptr;

namespace {
void Show(Text* label, const std::string& text) {
  if (label) label->text = text;
}
void OpenScene(const std::string& name) {
  UILoading::ShowLoading();
  SceneManager::Get().LoadScene(name);
}
}  // namespace

void LobbyController::Awake() {
  Instance = this;
}

void LobbyController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Prefers the manager on the lobby's own object and falls back to the global one; the result can
// be null, so callers test it.
MultiplayerNetworkManager* LobbyController::Client() const {
  if (auto* own = gameObject->GetComponent<MultiplayerNetworkManager>()) return own;
  return MultiplayerNetworkManager::Instance;
}

void LobbyController::Start() {
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::MULTIPLAYER;
  if (btnNext) btnNext->onClick.AddListener([this] { OnNextClicked(); });
  if (btnBack) btnBack->onClick.AddListener([this] { OnBackClicked(); });
  if (btnCancel) btnCancel->onClick.AddListener([this] { Cancel(); });
  MultiplayerNetworkManager::DEBUG = false;
  // Removes the match of an earlier visit; otherwise the first press on next would find
  // IsMatchReady true and open the race without a search.
  MultiplayerNetworkManager::Clear();
  Show(playerName, PlayerData::Instance().playerName);
  Show(lblStatus, "");
  if (panelWait) panelWait->SetActive(false);
}

void LobbyController::OnNextClicked() {
  if (MultiplayerNetworkManager::IsMatchReady()) {
    OpenScene("game");
    return;
  }
  if (panelWait) panelWait->SetActive(true);
  UploadMatch();
}

void LobbyController::UploadMatch() {
  const std::optional<std::string> name = LevelData::GetLastReplayFileName();
  if (name && ReplayFile::IsSafeFileName(*name) && Files::Exists(ReplayFile::RecordPath() + *name)) {
    if (MultiplayerNetworkManager* client = Client()) {
      // Set before SendMatch, which reports failure at once, inside the call, when uploads are
      // disabled.
      client->onUploadDone = [this](bool ok) { OnUploadDone(ok); };
      client->SendMatch(*name);
      return;
    }
  } else if (name) {
    // Belongs to the outer test: a name that is refused or whose file is gone is forgotten, while
    // a good file without a client keeps its name for later.
    LevelData::ClearLastReplay();
  }
  OnUploadDone(false);
}

void LobbyController::OnUploadDone(bool status) {
  // Once on the service the replay is not sent again; a failed upload is tried at the next visit.
  if (status) LevelData::ClearLastReplay();
  DownloadMatch();
}

void LobbyController::DownloadMatch() {
  MultiplayerNetworkManager* client = Client();
  if (!client) {
    OnDownloadDone(false);
    return;
  }
  client->onDownloadDone = [this](bool ok) { OnDownloadDone(ok); };
  client->FindMatch();
}

void LobbyController::OnDownloadDone(bool success) {
  const Localizator& texts = Localizator::Instance();
  if (success) {
    // The race is held on the opponent's lesson of the chosen map.
    PlayerSelection::Instance().level = MultiplayerController::replayData.level;
    Show(lblConnect, texts.GetString(LANG::Key::PLAY));
    Show(lblStatus, texts.GetString(LANG::Key::READY_TO_CONNECT));
    Show(opponentName, MultiplayerController::replayData.playerName);
  } else {
    Show(lblStatus, texts.GetString(LANG::Key::NO_MATCH));
  }
  if (panelWait) panelWait->SetActive(false);
}

void LobbyController::Cancel() {
  if (MultiplayerNetworkManager* client = Client()) client->Cancel();
  // The client's Cancel reports a failed search, which already hides the panel, but only once
  // DownloadMatch has set that callback. During a first upload, or without a client, this line
  // does it.
  if (panelWait) panelWait->SetActive(false);
}

void LobbyController::OnBackClicked() {
  OpenScene("vehicle_select");
}

}  // namespace pv
