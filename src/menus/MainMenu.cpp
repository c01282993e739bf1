/*
 * Runs the main menu: its panels, the language and sound settings, sign-in, outside links and the
 * choice of game mode. Each mode is written to PlayerSelection before MenuFlow opens the vehicle
 * selection. Start sets up the language before the dropdown that shows it, and attaches the
 * listeners. Sign-in answers come back through GameService's callback, which finds the menu
 * through Instance.
 */
#include "menus/MainMenu.h"

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/controller/AdRequests.h"
#include "localization/Localizator.h"
#include "menus/MenuFlow.h"
#include "menus/UIToggleButton.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/service/GameService.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/net/FormEncoding.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Links.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "services/WebConfigurator.h"

namespace pv {

MainMenu* MainMenu::Instance = nullptr;

namespace {
bool Shown(const Ref<GameObject>& panel) {
  return panel && panel->ActiveSelf();
}
void Show(const Ref<GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
}  // namespace

void MainMenu::Awake() {
  Instance = this;
}

void MainMenu::OnDestroy() {
  // Clears the pointer only if it still refers to this menu, so a newer menu that has already
  // registered itself is kept.
  if (Instance == this) Instance = nullptr;
}

void MainMenu::Start() {
  // Time may have been stopped or slowed in the scene before; the menu starts at normal speed.
  Time::SetTimeScale(1);
  WebConfigurator::Instance().Load();
  PlayerData::Instance().EnableSounds();
  Show(panelExit, false);
  if (panelCharacterClose) panelCharacterClose->onClick.AddListener([this] { Show(panelCharacter, false); });
  if (btnSignIn) btnSignIn->onClick.AddListener([this] { OnSignIn(); });
  Show(panelCharacter, false);
  LoadLanguage();
  if (dropdownLanguage) {
    // Set without notifying, so that displaying the current language does not count as choosing
    // it. The dropdown's options must follow the order of Localizator's languages, as the index is
    // a plain cast.
    dropdownLanguage->SetValueWithoutNotify(static_cast<int>(Localizator::Instance().ActiveLanguage()));
    dropdownLanguage->onValueChanged.AddListener([this](int index) { ChangeLanguage(index); });
  }
  if (btnSound) btnSound->onSelected = [this](int id, bool isOn) { OnSoundToggle(id, isOn); };
  GameService& service = GameService::Instance();
  // The sign-in at start must not open multiplayer when it completes, so a callback left from an
  // earlier OnSignIn is dropped first.
  service.onAuthCompleted = nullptr;
  service.SignIn();
  MultiplayerController::replayData = {};
  // The menu's start leaves the terms alone: `ShowTOS` is for whoever asks for them.
}

void MainMenu::Update() {
  if (Shown(panelReview)) Show(panelReview, false);
  if (lblXP) lblXP->text = std::to_string(PlayerData::Instance().xp);
  if (Input::GetBackKeyDown()) OnBack();
}

// Closes at most one panel per press, the desktop settings before the general ones, then the first
// open one in the list.
void MainMenu::OnBack() {
  if (Shown(panelDesktop)) {
    Show(panelDesktop, false);
    return;
  }
  if (Shown(panelSettings)) {
    // Goes through the close handler and not just Show, because that handler also saves the player
    // data.
    OnSettingsCloseClicked();
    return;
  }
  for (const Ref<GameObject>* p :
       {&panelUpdate, &panelReview, &panelCharacter, &panelGameMode, &panelSignIn}) {
    if (Shown(*p)) {
      Show(*p, false);
      return;
    }
  }
  // On the desktop the back key with nothing open asks whether to leave; again, it stays.
  Show(panelExit, !Shown(panelExit));
}

void MainMenu::OnExitConfirmed() {
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void MainMenu::OnPlayClicked() {
  AdRequests::Event("905");
  AdRequests::Interstitial(118, 2);
  Show(panelGameMode, true);
}
void MainMenu::OnStartCloseClicked() {
  AdRequests::Event("904");
  Show(panelGameMode, false);
}

void MainMenu::OnCareerClicked() {
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::CAREER;
  MenuFlow::Go(MenuFlow::VEHICLE_SELECT);
}

// The mode is not set yet: it changes only in OnCharacterSelected, so closing the character panel
// leaves the earlier choice alone.
void MainMenu::OnFreeDriveClicked() {
  AdRequests::Interstitial(160, 2);
  Show(panelCharacter, true);
}

void MainMenu::OnCharacterSelected(int id) {
  PlayerSelection::Instance().character = id;
  Show(panelCharacter, false);
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::FREE_RIDE;
  MenuFlow::Go(MenuFlow::VEHICLE_SELECT);
}

void MainMenu::OnMultiplayerClicked() {
  if (!GameService::Instance().IsAuthenticated()) {
    Show(panelSignIn, true);
    return;
  }
  Show(panelSignIn, false);
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::MULTIPLAYER;
  MenuFlow::Go(MenuFlow::VEHICLE_SELECT);
}

void MainMenu::OnSignIn() {
  GameService& service = GameService::Instance();
  // Looks the menu up through Instance and captures nothing, since the answer may come after this
  // menu has been destroyed.
  service.onAuthCompleted = [](int status) {
    if (Instance) Instance->OnAuthCompleted(status);
  };
  service.SignIn();
}

// The status is ignored because OnMultiplayerClicked asks the service itself: a successful sign-in
// goes on to the vehicles, a failed one shows the sign-in panel again.
void MainMenu::OnAuthCompleted(int) {
  OnMultiplayerClicked();
}

void MainMenu::OnSettingsClicked() {
  Show(panelSettings, true);
  // Read from PlayerData on each opening, so the button shows the current state.
  if (btnSound) btnSound->SetOn(PlayerData::Instance().soundOn);
}

void MainMenu::OnSettingsCloseClicked() {
  Show(panelSettings, false);
  PlayerData::Instance().Save();
}

// Changes the value in memory only; it is saved when the settings close.
void MainMenu::OnSoundToggle(int, bool isOn) {
  PlayerData::Instance().soundOn = isOn;
}

void MainMenu::ChangeLanguage(int index) {
  Localizator::ChangeLanguage(index);
}

void MainMenu::ShowTOS() {
  if (PlayerData::Instance().TOSAccepted) return;
  if (btnTOSAccept) btnTOSAccept->onClick.AddListener([this] { OnTOSAcceptClicked(); });
  Show(panelTOS, true);
}

void MainMenu::OnTOSAcceptClicked() {
  Show(panelTOS, false);
  // Saved at once, so ShowTOS returns early from then on.
  PlayerData::Instance().TOSAccepted = true;
  PlayerData::Instance().Save();
}

// Subject and body are escaped, but the address goes in as given.
std::string MainMenu::ContactLink(const std::string& address) {
  auto escape = [](const std::string& s) {
    std::string out;
    // Form encoding writes a space as "+", which a mail link would show literally, so it becomes
    // %20: "a b" turns into "a%20b". A real plus is already %2B at this point and is not affected.
    for (char c : FormEncodeComponent(s)) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
  };
  return "mailto:" + address + "?subject=" + escape("Pavolette | Android | v47") + "&body=" + escape("");
}

void MainMenu::OnContactClicked() {
  Links::Open(ContactLink(contactAddress));
}

void MainMenu::OnWebClicked() {
  // The query is appended with "?", so webAddress must not contain one already.
  Links::Open(webAddress + "?app=com.kelvara.pavolette");
}

void MainMenu::OnInstagramClicked() {
  Links::Open(instagramAddress);
}

void MainMenu::OnFacebookClicked() {
  Links::Open(facebookAddress);
}

void MainMenu::LoadLanguage() {
  // A language that is already stored wins; the device's language is used only while none is set.
  if (Localizator::GetLanguage() != static_cast<int>(Localizator::Language::NOT_SET)) return;
  Localizator::ChangeLanguage(static_cast<int>(Localizator::DeviceLanguage()));
}

}  // namespace pv
