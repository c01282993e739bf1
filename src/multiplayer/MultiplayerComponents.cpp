/*
 * Makes the multiplayer classes known by name to the component registry, registers the lobby scene
 * and adds the race objects to a game scene. The three functions share no state and are separate
 * because each needs something different: the global registry, an engine, or a scene that is being
 * filled.
 */
#include "multiplayer/MultiplayerComponents.h"

#include "core/LicencePlate.h"
#include "multiplayer/LobbyController.h"
#include "multiplayer/LobbyScene.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerNetworkManager.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/OpponentIndicator.h"
#include "multiplayer/PlayerNamePrompt.h"
#include "multiplayer/ReplayVehicle.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace pv {

void RegisterMultiplayerComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  // Each string is bound to a member pointer, so a member can be renamed in C++ while its
  // registered name stays; changing the string changes the name that data must use.
  r.Register<ReplayVehicle>("ReplayVehicle")
      .Field("vehicleId", &ReplayVehicle::vehicleId)
      .Field("frontLeftWheel", &ReplayVehicle::frontLeftWheel)
      .Field("frontRightWheel", &ReplayVehicle::frontRightWheel)
      .Field("backLeftWheel", &ReplayVehicle::backLeftWheel)
      .Field("backRightWheel", &ReplayVehicle::backRightWheel)
      .Field("licencePlate", &ReplayVehicle::licencePlate);
  r.Register<OpponentIndicator>("OpponentIndicator").Field("opponent", &OpponentIndicator::opponent);
  // This one and the next two are registered without fields, so they get their state while
  // running.
  r.Register<MultiplayerPlayer>("MultiplayerPlayer");
  r.Register<MultiplayerController>("MultiplayerController");
  r.Register<MultiplayerNetworkManager>("MultiplayerNetworkManager");
  r.Register<PlayerNamePrompt>("PlayerNamePrompt")
      .Field("panel", &PlayerNamePrompt::panel)
      .Field("nameField", &PlayerNamePrompt::nameField)
      .Field("okButton", &PlayerNamePrompt::okButton);
  // These are the same eight references that LobbyScene::Build assigns by hand; a new one has to
  // be added in both places.
  r.Register<LobbyController>("LobbyController")
      .Field("panelWait", &LobbyController::panelWait)
      .Field("lblStatus", &LobbyController::lblStatus)
      .Field("lblConnect", &LobbyController::lblConnect)
      .Field("playerName", &LobbyController::playerName)
      .Field("opponentName", &LobbyController::opponentName)
      .Field("btnNext", &LobbyController::btnNext)
      .Field("btnBack", &LobbyController::btnBack)
      .Field("btnCancel", &LobbyController::btnCancel);
}

void RegisterMultiplayerScenes(Engine& engine) {
  LobbyScene::Register(engine);
}

}  // namespace pv

namespace pv {

void AddMultiplayerRace(Scene& scene) {
  // Both components share one object, so MultiplayerController::Player finds its ghost player
  // there without falling back to the global instance.
  GameObject* race = scene.CreateObject("Multiplayer");
  race->AddComponent<MultiplayerPlayer>();
  race->AddComponent<MultiplayerController>();
}

}  // namespace pv
