/*
 * Builds the marker, its arrow icon and the overhead camera as one small tree, so moving or
 * turning the marker carries the picture with it. The marker stays where it is created until
 * something sets its PlayerIndicator's player. MinimapRedraw sits on the camera's object and
 * switches the camera on and off by frame number.
 */
#include "freeride/MinimapSetup.h"

#include "core/PlayerSelection.h"
#include "freeride/PlayerIndicator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace pv {

void MinimapSetup::Build(Scene& scene) {
  if (PlayerSelection::Instance().gameMode == PlayerSelection::GameMode::CAREER) return;
  const int layer = Layers::NameToLayer("Minimap");
  GameObject* marker = scene.CreateObject("PlayerIndicator");
  marker->layer = layer;
  marker->transform->SetPosition(Vector3(0, PlayerIndicator::INDICATOR_HEIGHT, 0));
  // Pitched 90 degrees, the marker has its local z pointing down, so the negative z offsets of the
  // icon and the camera lift them above it.
  marker->transform->SetEulerAngles(Vector3(90, 0, 0));
  marker->AddComponent<PlayerIndicator>();
  GameObject* icon = GameObject::Create("Icon", marker->transform);
  icon->layer = layer;
  icon->transform->SetLocalScale(Vector3(PLAYER_ICON_SIZE));
  icon->transform->SetLocalPosition(Vector3(0, 0, -0.5f));  // over the other markers
  auto* arrow = icon->AddComponent<MeshRenderer>();
  arrow->mesh = "IconArrow";
  arrow->color = Color(1, 0.85f, 0.1f, 1);

  GameObject* eye = GameObject::Create(PlayerIndicator::MINIMAP_CAMERA, marker->transform);
  eye->transform->SetLocalPosition(Vector3(0, 0, -CAMERA_ABOVE_MARKER));
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  // A little past the rim, so a marker pinned there shows whole inside the round picture.
  camera->orthographicSize = RADIUS + PLAYER_ICON_SIZE * 0.5f;
  camera->nearClipPlane = 1;
  // The camera hangs at 150 + 20 = 170, so a far plane at 180 reaches 10 units below height zero.
  camera->farClipPlane = PlayerIndicator::INDICATOR_HEIGHT + CAMERA_ABOVE_MARKER + 10;
  camera->clearFlags = Camera::ClearFlags::SOLID_COLOR;
  camera->backgroundColor = Color(0.22f, 0.3f, 0.2f, 1);
  camera->depth = -10;  // before the views of the screen
  camera->targetTexture = TEXTURE;
  eye->AddComponent<MinimapRedraw>();
  RenderTexture::Create(TEXTURE, TEXTURE_SIZE, TEXTURE_SIZE);
}

void MinimapRedraw::LateUpdate() {
  // With 3 the camera is on in frames 0, 3 and 6; 1 or less draws every frame and is tested first,
  // so the modulo never divides by zero.
  if (auto* camera = GetComponent<Camera>())
    camera->SetEnabled(everyFrames <= 1 || Time::FrameCount() % static_cast<uint64_t>(everyFrames) == 0);
}

}  // namespace pv
