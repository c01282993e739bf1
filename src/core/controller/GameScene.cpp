#include "core/controller/GameScene.h"

#include <string>

#include "cameras/KVR_CameraV2.h"
#include "cameras/SmoothCamera.h"
#include "core/controller/GameController.h"
#include "core/controller/GameControllerButton.h"
#include "core/hud/GameUI.h"
#include "core/hud/LevelStars.h"
#include "core/hud/UILoading.h"
#include "multiplayer/ReplayRecorder.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/Score.h"
#include "rules/UIEventMessage.h"
#include "sound/Sounds.h"

namespace pv {

namespace {

struct Builder {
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
  Button* Press(const std::string& name, GameObject* parent) {
    GameObject* o = Node(name, parent);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }
  Button* Action(const std::string& name, GameObject* parent, GameControllerButton::Action action) {
    Button* b = Press(name, parent);
    b->gameObject->AddComponent<GameControllerButton>()->action = action;
    return b;
  }
  LevelStars* Stars(const std::string& name, GameObject* parent) {
    GameObject* row = Node(name, parent);
    auto* stars = row->AddComponent<LevelStars>();
    for (int i = 0; i < 3; ++i) {
      stars->starsOn.push_back(Node("On" + std::to_string(i), row));
      stars->starsOff.push_back(Node("Off" + std::to_string(i), row));
    }
    return stars;
  }
  // A blinker button with its "On" and "Off" lamps.
  Button* Blinker(const std::string& name, GameObject* parent) {
    Button* b = Press(name, parent);
    Node("On", b->gameObject, false);
    Node("Off", b->gameObject);
    return b;
  }
};

void BuildInterface(GameUI& ui) {
  Builder b;
  using A = GameControllerButton::Action;
  GameObject* canvas = ui.gameObject;
  canvas->AddComponent<Canvas>();

  ui.panelStart = b.Node("PanelStart", canvas, false);
  ui.panelStartTitle = b.Label("Title", ui.panelStart);
  ui.panelStartButtons = b.Node("Buttons", ui.panelStart, false);
  b.Action("StartButton", ui.panelStartButtons, A::START);  // not "Start": that names the lesson's start node
  ui.panelStarsExplanation = b.Node("StarsExplanation", ui.panelStart);

  ui.panelPaused = b.Node("PanelPaused", canvas, false);
  ui.panelPausedButtons = b.Node("Buttons", ui.panelPaused);
  b.Action("Resume", ui.panelPausedButtons, A::RESUME);
  b.Action("Restart", ui.panelPausedButtons, A::RESTART);
  b.Action("Quit", ui.panelPausedButtons, A::QUIT);

  ui.panelLevelCompleted = b.Node("PanelLevelCompleted", canvas, false);
  ui.completedXP = b.Label("XP", ui.panelLevelCompleted);
  ui.completedMoney = b.Label("Money", ui.panelLevelCompleted);
  ui.completedStars = b.Stars("Stars", ui.panelLevelCompleted);
  ui.panelLevelCompletedButtons = b.Node("Buttons", ui.panelLevelCompleted, false);
  b.Action("Next", ui.panelLevelCompletedButtons, A::NEXT_LEVEL);
  b.Action("Restart", ui.panelLevelCompletedButtons, A::RESTART);
  b.Action("Quit", ui.panelLevelCompletedButtons, A::QUIT);
  ui.panelGameCompleted = b.Node("PanelGameCompleted", canvas, false);
  b.Action("Quit", ui.panelGameCompleted, A::QUIT);

  ui.panelLevelFailed = b.Node("PanelLevelFailed", canvas, false);
  ui.lblLevelFailedDetails = b.Label("Details", ui.panelLevelFailed);
  ui.lblLevelFailedXp = b.Label("XP", ui.panelLevelFailed);
  ui.panelLevelFailedButtons = b.Node("Buttons", ui.panelLevelFailed, false);
  b.Action("Restart", ui.panelLevelFailedButtons, A::RESTART);
  b.Action("Quit", ui.panelLevelFailedButtons, A::QUIT);

  ui.canvasKVR = b.Node("CanvasKVR", canvas);
  ui.panelManualTransmission = b.Node("ManualTransmission", ui.canvasKVR, false);
  ui.panelAutoTransmission = b.Node("AutoTransmission", ui.canvasKVR, false);
  ui.panelSteeringArrows = b.Node("SteeringArrows", ui.canvasKVR, false);
  ui.panelSteeringJoystick = b.Node("SteeringJoystick", ui.canvasKVR, false);
  b.Action("Pause", ui.canvasKVR, A::PAUSE);
  ui.leftBlinker = b.Blinker("LeftBlinker", ui.canvasKVR);
  ui.rightBlinker = b.Blinker("RightBlinker", ui.canvasKVR);
  ui.seatBelt = b.Press("SeatBelt", ui.canvasKVR);
  ui.btnExitVehicle = b.Press("ExitVehicle", ui.canvasKVR);

  GameObject* sign = b.Node("SpeedLimitSign", canvas);
  ui.speedLimit = b.Label("SpeedLimit", sign);
  ui.lblXP = b.Label("XP", canvas, "0");
  ui.panelStars = b.Node("PanelStars", canvas);
  for (int i = 0; i < 3; ++i) ui.activeStars.push_back(b.Node("Star" + std::to_string(i), ui.panelStars));

  ui.canvasTPS = b.Node("CanvasTPS", canvas, false);
  ui.btnEnterVehicle = b.Press("EnterVehicle", ui.canvasTPS);
  ui.FuelGauge = b.Node("FuelGauge", canvas, false);
  ui.FuelGauge->AddComponent<Image>()->type = Image::Type::FILLED;
  ui.uiMiniMap = b.Node("MiniMap", canvas);

  ui.panelMPCompleted = b.Node("PanelMPCompleted", canvas, false);
  ui.panelMPCompletedMyName = b.Label("MyName", ui.panelMPCompleted);
  ui.panelMPCompletedXP = b.Label("XP", ui.panelMPCompleted);
  ui.panelMPCompletedMoney = b.Label("Money", ui.panelMPCompleted);
  ui.panelMPCompletedMessage = b.Label("Message", ui.panelMPCompleted);
  ui.panelMPCompletedXPOpponentName = b.Label("OpponentName", ui.panelMPCompleted);
  ui.panelMPCompletedXPOpponent = b.Label("OpponentXP", ui.panelMPCompleted);
  ui.panelMPCompletedMoneyOpponent = b.Label("OpponentMoney", ui.panelMPCompleted);
  ui.panelMPCompletedStars = b.Stars("Stars", ui.panelMPCompleted);
}

}  // namespace

void GameScene::Register(Engine& engine) {
  if (engine.GetAssets().Resolve(std::string("scenes/") + NAME + ".json")) return;
  engine.Scenes().RegisterScene(NAME, &GameScene::Build);
}

bool GameScene::Build(Scene& scene) {
  Builder b;
  // Components are added while the scene is not live yet: their Awake runs when it goes live,
  // after every reference below is in place.
  // The chase rig: the moving object, its pivot, and the camera with the listener below.
  GameObject* chase = scene.CreateObject("ChaseCamera");
  GameObject* pivot = b.Node("Pivot", chase);
  GameObject* eye = b.Node("Camera", pivot);
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  eye->AddComponent<AudioListener>();
  auto* chaseCamera = chase->AddComponent<KVR_CameraV2>();
  chaseCamera->pivot = pivot;
  // The on-foot camera, shown only in free ride.
  GameObject* follow = scene.CreateObject("FollowCamera");
  follow->SetActive(false);
  follow->AddComponent<Camera>();
  follow->AddComponent<AudioListener>();
  auto* followCamera = follow->AddComponent<SmoothCamera>();
  // About 7.6 m off, looking 20 degrees down on whoever it follows.
  followCamera->offset = Vector3(0, 2.5f, -5);
  follow->transform->SetEulerAngles(Vector3(20, 0, 0));

  scene.CreateObject("Sounds")->AddComponent<Sounds>();  // it adds its own silent source

  GameObject* canvas = scene.CreateObject("Canvas");
  auto* ui = canvas->AddComponent<GameUI>();
  BuildInterface(*ui);

  // The event banner sits on the score's object, where the score finds it.
  GameObject* scoreObject = scene.CreateObject("Score");
  auto* banner = scoreObject->AddComponent<UIEventMessage>();
  GameObject* bannerGroup = b.Node("Banner", scoreObject, false);
  banner->canvasGroup = bannerGroup->AddComponent<CanvasGroup>();
  banner->text = b.Label("Message", bannerGroup);
  scoreObject->AddComponent<Score>();

  GameObject* loading = scene.CreateObject("Loading");
  auto* overlay = loading->AddComponent<UILoading>();
  overlay->panelLoading = b.Node("PanelLoading", loading, false);
  overlay->txtLoading = b.Label("Caption", overlay->panelLoading);
  overlay->txtTip = b.Label("Tip", overlay->panelLoading);

  scene.CreateObject("ReplayRecorder")->AddComponent<ReplayRecorder>();

  auto* controller = scene.CreateObject("GameController")->AddComponent<GameController>();
  controller->kvrCamera = chaseCamera;
  controller->tpsCamera = followCamera;
  return true;
}

}  // namespace pv
