#include "multiplayer/LobbyScene.h"

#include "core/hud/UILoading.h"
#include "localization/Localizator.h"
#include "multiplayer/LobbyController.h"
#include "multiplayer/MultiplayerNetworkManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pv {

namespace {

GameObject* Node(const std::string& name, GameObject* parent, bool active = true) {
  GameObject* o = GameObject::Create(name, parent->transform);
  o->SetActive(active);
  return o;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text = "") {
  auto* t = Node(name, parent)->AddComponent<Text>();
  t->text = text;
  return t;
}

// A button with its caption label.
Button* Press(const std::string& name, GameObject* parent, const std::string& text) {
  GameObject* o = Node(name, parent);
  o->AddComponent<Image>();
  Label("Caption", o, text);
  return o->AddComponent<Button>();
}

}  // namespace

void LobbyScene::Register(Engine& engine) {
  if (engine.GetAssets().Resolve(std::string("scenes/") + LobbyController::SCENE + ".json")) return;
  engine.Scenes().RegisterScene(LobbyController::SCENE, &LobbyScene::Build);
}

bool LobbyScene::Build(Scene& scene) {
  const Localizator& texts = Localizator::Instance();
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* lobbyObject = scene.CreateObject("Lobby");
  lobbyObject->AddComponent<MultiplayerNetworkManager>();
  auto* lobby = lobbyObject->AddComponent<LobbyController>();
  lobby->playerName = Label("PlayerName", canvas);
  lobby->opponentName = Label("OpponentName", canvas);
  lobby->lblStatus = Label("Status", canvas);
  lobby->btnNext = Press("Next", canvas, texts.GetString(LANG::Key::CONNECT));
  lobby->lblConnect = lobby->btnNext->gameObject->transform->Find("Caption")->gameObject->GetComponent<Text>();
  lobby->btnBack = Press("Back", canvas, texts.GetString(LANG::Key::BACK));
  lobby->panelWait = Node("PanelWait", canvas, false);
  Label("Caption", lobby->panelWait, texts.GetString(LANG::Key::LOOKING_FOR_OTHER_PLAYER));
  lobby->btnCancel = Press("Cancel", lobby->panelWait, texts.GetString(LANG::Key::CANCEL));

  GameObject* loading = scene.CreateObject("Loading");
  auto* overlay = loading->AddComponent<UILoading>();
  overlay->panelLoading = Node("PanelLoading", loading, false);
  overlay->txtLoading = Label("Caption", overlay->panelLoading);
  overlay->txtTip = Label("Tip", overlay->panelLoading);
  return true;
}

}  // namespace pv
