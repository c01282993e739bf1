/*
 * Connects the game scene to the ghost race through the MultiplayerRace interface, where Awake
 * registers this object as the current race. The opponent's drive comes in through the static
 * replayData, filled by the lobby's search before this scene exists. InitVehicle turns it into a
 * ghost and hooks its end to OnOpponentFinished, and StartGame starts the playback. Either side's
 * finish sets its flag and calls UpdateCompletedDialog, which redraws the result and settles the
 * race when both flags are set.
 */
#include "multiplayer/MultiplayerController.h"

#include "core/PlayerData.h"
#include "core/VehicleData.h"
#include "core/hud/GameUI.h"
#include "core/hud/LevelStars.h"
#include "localization/Localizator.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/ReplayVehicle.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Text.h"
#include "rules/Score.h"

namespace pv {

MultiplayerController* MultiplayerController::Instance = nullptr;

namespace {
constexpr const char* TAG = "race";

void Show(Text* label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void MultiplayerController::Awake() {
  Instance = this;
  MultiplayerRace::SetCurrent(this);
  playerFinished = opponentFinished = decided = false;
}

void MultiplayerController::OnDestroy() {
  // Clears the registration only if it is still this object, so a newer controller's entry
  // survives the destruction of an older one.
  if (MultiplayerRace::Current() == this) MultiplayerRace::SetCurrent(nullptr);
  if (Instance == this) Instance = nullptr;
}

MultiplayerPlayer* MultiplayerController::Player() const {
  if (auto* own = gameObject->GetComponent<MultiplayerPlayer>()) return own;
  return MultiplayerPlayer::Instance;
}

void MultiplayerController::LoadMatch() {
  if (MultiplayerPlayer* player = Player()) player->Load();
}

void MultiplayerController::InitVehicle() {
  // The index comes from downloaded data. A bad one is replaced in replayData itself, so the
  // template path, the ghost and its customisation below agree on car 0.
  if (!VehicleData::IsValidIndex(replayData.vehicleId)) replayData.vehicleId = 0;
  const std::string path = VEHICLE_PATH + VehicleData::Instance().Get(replayData.vehicleId).id;
  GameObject* tmpl = Resources::Get().Load(path);
  if (!tmpl) return;  // logged by the loader; the race runs without a ghost to see
  ghost = Instantiate(tmpl);
  // Set explicitly, so the ghost is active whatever the template's own state is.
  ghost->SetActive(true);
  auto* vehicle = ghost->GetComponent<ReplayVehicle>();
  if (!vehicle) {
    Log::Errorf(TAG, "ghost template \"", path, "\" has no ReplayVehicle");
    return;
  }
  vehicle->vehicleId = replayData.vehicleId;
  vehicle->ApplyCustomizations(replayData);
  if (MultiplayerPlayer* player = Player()) {
    player->playVehicle = vehicle;
    // The callback is what turns the end of the playback into the opponent's finish.
    player->onFinished = [this] { OnOpponentFinished(); };
  }
}

void MultiplayerController::StartGame() {
  if (MultiplayerPlayer* player = Player()) player->Play();
}

// Keeps the results, because the race may be decided only later, when the ghost arrives.
void MultiplayerController::OnPlayerFinished(int playerXp, int playerMoney, int playerStars) {
  xp = playerXp;
  money = playerMoney;
  stars = playerStars;
  playerFinished = true;
  UpdateCompletedDialog();
}

void MultiplayerController::OnOpponentFinished() {
  Log::Info(TAG, "opponent has finished");
  Score::PushEvent(
      Score::Event::Create(0, Localizator::Instance().GetString(LANG::Key::PLAYER_FINISHED) + "!"));
  opponentFinished = true;
  UpdateCompletedDialog();
}

// Called after either finish and can be repeated: the dialog is rewritten from the fields each
// time, and only the reward is guarded by decided.
void MultiplayerController::UpdateCompletedDialog() {
  GameUI* ui = GameUI::Instance;
  const Localizator& texts = Localizator::Instance();
  PlayerData& player = PlayerData::Instance();
  if (playerFinished && ui) {
    Show(ui->panelMPCompletedXP, std::to_string(xp));
    Show(ui->panelMPCompletedMoney, std::to_string(money));
    if (ui->panelMPCompletedStars) {
      ui->panelMPCompletedStars->SetStars(stars);
      ui->panelMPCompletedStars->gameObject->SetActive(stars > 0);
    }
    // Written even when the opponent is already in; in that case the block further down replaces
    // it within the same call.
    if (Text* message = ui->panelMPCompletedMessage) {
      message->color = ui->colorGrey;
      message->text = texts.GetString(LANG::Key::WAITING_FOR_PLAYER_TO_FINISH);
    }
    GameObject* opponentRow =
        ui->panelMPCompletedXPOpponent ? ui->panelMPCompletedXPOpponent->gameObject : nullptr;
    if (opponentRow) opponentRow->SetActive(false);
  }
  // Both have finished: decided once, whichever finished second.
  if (playerFinished && opponentFinished && !decided) {
    // Keeps a repeated call from crediting the reward again.
    decided = true;
    // With 120 against 120 the player wins and is credited; with 119 against 120 nothing is added
    // or saved.
    const bool won = xp >= replayData.xp;
    if (won) {
      player.xp += xp;
      player.money += money;
      player.Save();
    }
    Log::Infof(TAG, won ? "won " : "lost ", xp, " against ", replayData.xp);
  }
  // Outside the decided guard on purpose of order: the waiting text above has just overwritten the
  // message and hidden the opponent's score, so both must be restored on each call.
  if (playerFinished && opponentFinished && ui) {
    const bool won = xp >= replayData.xp;
    if (Text* message = ui->panelMPCompletedMessage) {
      message->color = won ? ui->colorGreen : ui->colorRed;
      message->text = texts.GetString(won ? LANG::Key::WINNER : LANG::Key::LOSER);
    }
    if (ui->panelMPCompletedXPOpponent) {
      ui->panelMPCompletedXPOpponent->gameObject->SetActive(true);
      ui->panelMPCompletedXPOpponent->text = std::to_string(replayData.xp);
    }
  }
  if (ui) {
    Show(ui->panelMPCompletedMyName, player.playerName);
    Show(ui->panelMPCompletedXPOpponentName, replayData.playerName);
    // If the ghost finishes first, the names are filled in but the panel stays hidden until the
    // player finishes too.
    if (ui->panelMPCompleted) ui->panelMPCompleted->SetActive(playerFinished);
  }
}

}  // namespace pv
