/*
 * Builds the lobby's object tree in code and wires it to the components that run it. Node makes a
 * sized element, Label and Press build texts and buttons on top of it, and Build places them on
 * one canvas and stores the results in the fields of LobbyController, PlayerNamePrompt and
 * UILoading. Register only hands Build to the engine under the lobby's scene name; nothing is
 * created until the scene is built. Panels that cover the view start hidden, and their contents
 * are made as children so that they show and hide together.
 */
#include "multiplayer/LobbyScene.h"

#include "core/hud/UILoading.h"
#include "localization/Localizator.h"
#include "multiplayer/LobbyController.h"
#include "multiplayer/MultiplayerNetworkManager.h"
#include "multiplayer/PlayerNamePrompt.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pv {

namespace {

// An element centred at (x, y) pixels from the middle of its parent, w by h pixels.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, bool active = true) {
  GameObject* o = GameObject::Create(name, parent->transform);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  o->SetActive(active);
  return o;
}

Text* Label(const std::string& name, GameObject* parent, Vector2 at, int fontSize,
            const std::string& text = "") {
  // The height follows the font, so size 30 gives a box 48 pixels high. The width is fixed at 900,
  // wider than the gaps between neighbouring labels; centring the text keeps it at the given
  // point.
  auto* t = Node(name, parent, at, {900, fontSize * 1.6f})->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = Text::Alignment::MIDDLE_CENTER;
  return t;
}

// A button with its caption label.
Button* Press(const std::string& name, GameObject* parent, Vector2 at, const std::string& text) {
  GameObject* o = Node(name, parent, at, {260, 70});
  o->AddComponent<Image>()->color = Color(0.93f, 0.55f, 0.12f, 1);
  // The name "Caption" is relied on: Build looks this child up by it to fill lblConnect.
  Text* caption = Label("Caption", o, {0, 0}, 30, text);
  // Shrinks the label's default 900-pixel box to the button's own size.
  caption->gameObject->GetComponent<RectTransform>()->sizeDelta = {260, 70};
  caption->color = Color::White();
  return o->AddComponent<Button>();
}

}  // namespace

// Uses LobbyController::SCENE so the registered name and the controller's constant cannot drift
// apart.
void LobbyScene::Register(Engine& engine) {
  engine.Scenes().RegisterBuiltInScene(LobbyController::SCENE, &LobbyScene::Build);
}

bool LobbyScene::Build(Scene& scene) {
  const Localizator& texts = Localizator::Instance();
  auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SOLID_COLOR;
  camera->backgroundColor = Color(0.12f, 0.2f, 0.32f, 1);
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* lobbyObject = scene.CreateObject("Lobby");
  // Sits on the same object as the controller, where LobbyController::Client looks first.
  lobbyObject->AddComponent<MultiplayerNetworkManager>();
  // The fields below must be filled before the controller's Start runs: it attaches listeners only
  // to buttons that are already assigned.
  auto* lobby = lobbyObject->AddComponent<LobbyController>();
  Label("Title", canvas, {0, 280}, 44, texts.GetString(LANG::Key::MULTIPLAYER));
  // Created empty; the controller's Start writes the player's name, and a successful search fills
  // the opponent's.
  lobby->playerName = Label("PlayerName", canvas, {-300, 120}, 36);
  Label("Versus", canvas, {0, 120}, 36, "VS");
  lobby->opponentName = Label("OpponentName", canvas, {300, 120}, 36);
  lobby->lblStatus = Label("Status", canvas, {0, 0}, 30);
  lobby->btnNext = Press("Next", canvas, {300, -250}, texts.GetString(LANG::Key::CONNECT));
  // The next button's caption doubles as lblConnect, so a found match changes the button from
  // connect to play. The lookup is not checked for null, so it needs the child name given in
  // Press.
  lobby->lblConnect =
      lobby->btnNext->gameObject->transform->Find("Caption")->gameObject->GetComponent<Text>();
  lobby->btnBack = Press("Back", canvas, {-300, -250}, texts.GetString(LANG::Key::BACK));
  // Hidden until next is pressed. The cancel button is its child, so it can be reached only while
  // a search is shown as running.
  lobby->panelWait = Node("PanelWait", canvas, {0, 0}, {1280, 720}, false);
  lobby->panelWait->AddComponent<Image>()->color = Color(0, 0, 0, 0.7f);
  Label("Caption", lobby->panelWait, {0, 40}, 36, texts.GetString(LANG::Key::LOOKING_FOR_OTHER_PLAYER));
  lobby->btnCancel = Press("Cancel", lobby->panelWait, {0, -100}, texts.GetString(LANG::Key::CANCEL));

  // Asked once: the name other players see.
  auto* prompt = lobbyObject->AddComponent<PlayerNamePrompt>();
  // Created hidden, so the lobby is visible unless the prompt opens its panel.
  prompt->panel = Node("PanelName", canvas, {0, 0}, {1280, 720}, false);
  prompt->panel->AddComponent<Image>()->color = Color(0, 0, 0, 0.8f);
  GameObject* field = Node("Name", prompt->panel, {0, 40}, {600, 70});
  field->AddComponent<Image>();
  prompt->nameField = field->AddComponent<InputField>();
  // The input field draws through this label, a child of the field; black, as the field's image is
  // given no colour of its own here.
  prompt->nameField->textComponent = Label("Text", field, {0, 0}, 36);
  prompt->nameField->textComponent->color = Color::Black();
  prompt->okButton = Press("Ok", prompt->panel, {0, -100}, texts.GetString(LANG::Key::DONE));

  // LobbyController calls UILoading::ShowLoading before it changes scene, so this scene carries
  // its own overlay. Both texts lie inside the hidden panel.
  GameObject* loading = scene.CreateObject("Loading");
  auto* overlay = loading->AddComponent<UILoading>();
  overlay->panelLoading = Node("PanelLoading", loading, {0, 0}, {1280, 720}, false);
  overlay->txtLoading = Label("Caption", overlay->panelLoading, {0, 0}, 36);
  overlay->txtTip = Label("Tip", overlay->panelLoading, {0, -80}, 24);
  return true;
}

}  // namespace pv
