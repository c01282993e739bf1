#include "core/controller/GameScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cameras/KVR_CameraV2.h"
#include "cameras/SmoothCamera.h"
#include "core/controller/GameController.h"
#include "core/controller/GameControllerButton.h"
#include "core/hud/GameUI.h"
#include "core/hud/HUDBuilder.h"
#include "core/hud/UILoading.h"
#include "core/hud/UIMessage.h"
#include "freeride/FreeRideCharacters.h"
#include "freeride/MinimapSetup.h"
#include "freeride/OnFootControls.h"
#include "multiplayer/ReplayRecorder.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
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

void Wire(Button& button, HUDBuilder::Press press) {
  using A = GameControllerButton::Action;
  using P = HUDBuilder::Press;
  A action = A::START;
  switch (press) {
    case P::START:
      action = A::START;
      break;
    case P::PAUSE:
      action = A::PAUSE;
      break;
    case P::RESUME:
      action = A::RESUME;
      break;
    case P::QUIT:
      action = A::QUIT;
      break;
    case P::RESTART:
      action = A::RESTART;
      break;
    case P::NEXT_LEVEL:
      action = A::NEXT_LEVEL;
      break;
    case P::INSTRUCTOR:
      action = A::INSTRUCTOR;
      break;
  }
  button.gameObject->AddComponent<GameControllerButton>()->action = action;
}

std::vector<GameScene::Part>& Parts() {
  static std::vector<GameScene::Part> parts;
  return parts;
}

}  // namespace

void GameScene::AddPart(Part part) {
  if (std::find(Parts().begin(), Parts().end(), part) == Parts().end()) Parts().push_back(part);
}

void GameScene::Register(Engine& engine) {
  engine.Scenes().RegisterBuiltInScene(NAME, &GameScene::Build);
}

bool GameScene::Build(Scene& scene) {
  // Components are added while the scene is not live yet: their Awake runs when it goes live,
  // after every reference below is in place.
  // The chase rig: the moving object, its pivot, and the camera with the listener below.
  GameObject* chase = scene.CreateObject("ChaseCamera");
  GameObject* pivot = GameObject::Create("Pivot", chase->transform);
  GameObject* eye = GameObject::Create("Camera", pivot->transform);
  eye->tag = "MainCamera";
  // The screen's views leave the minimap's markers to the minimap.
  const int mapLayers = ~(1 << Layers::NameToLayer("Minimap"));
  eye->AddComponent<Camera>()->cullingMask = mapLayers;
  eye->AddComponent<AudioListener>();
  auto* chaseCamera = chase->AddComponent<KVR_CameraV2>();
  chaseCamera->pivot = pivot;
  // The on-foot camera, shown only in free ride.
  GameObject* follow = scene.CreateObject("FollowCamera");
  follow->SetActive(false);
  follow->AddComponent<Camera>()->cullingMask = mapLayers;
  follow->AddComponent<AudioListener>();
  auto* followCamera = follow->AddComponent<SmoothCamera>();
  // About 7.6 m off, looking 20 degrees down on whoever it follows.
  followCamera->offset = Vector3(0, 2.5f, -5);
  follow->transform->SetEulerAngles(Vector3(20, 0, 0));

  MinimapSetup::Build(scene);
  scene.CreateObject("Sounds")->AddComponent<Sounds>();  // it adds its own silent source

  GameObject* canvas = scene.CreateObject("Canvas");
  auto* ui = canvas->AddComponent<GameUI>();
  HUDBuilder::BuildInterface(*ui, &Wire);
  OnFootControls::Build(*ui, &Wire);

  // The event banner sits on the score's object, where the score finds it; the object is a canvas
  // of its own above the driving controls.
  GameObject* scoreObject = scene.CreateObject("Score");
  scoreObject->AddComponent<Canvas>()->sortingOrder = 5;
  auto* banner = scoreObject->AddComponent<UIEventMessage>();
  HUDBuilder::Banner drawn = HUDBuilder::BuildBanner(scoreObject, 20, 72, 30);
  banner->canvasGroup = drawn.group;
  banner->text = drawn.message;
  banner->icon = drawn.icon;
  banner->iconBadge = drawn.badge;
  scoreObject->AddComponent<Score>();

  HUDBuilder::BuildNotices(*scene.CreateObject("Notices")->AddComponent<UIMessage>());
  HUDBuilder::BuildLoading(*scene.CreateObject("Loading")->AddComponent<UILoading>());

  scene.CreateObject("ReplayRecorder")->AddComponent<ReplayRecorder>();

  auto* controller = scene.CreateObject("GameController")->AddComponent<GameController>();
  controller->kvrCamera = chaseCamera;
  controller->tpsCamera = followCamera;
  FreeRideCharacters::Register();
  controller->characterTemplates = FreeRideCharacters::Paths();
  for (Part part : Parts()) part(scene);
  return true;
}

}  // namespace pv
