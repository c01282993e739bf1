#include "freeride/PlayerIndicator.h"

#include "core/PlayerSelection.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {
PlayerIndicator* current = nullptr;
}  // namespace

PlayerIndicator* PlayerIndicator::Current() {
  return current;
}

void PlayerIndicator::Awake() {
  if (PlayerSelection::Instance().gameMode == PlayerSelection::GameMode::CAREER) {
    GameObject::Destroy(gameObject);
    return;
  }
  current = this;
}

void PlayerIndicator::OnDestroy() {
  if (current == this) current = nullptr;
}

void PlayerIndicator::Start() {
  if (current != this) return;  // removing itself: the camera stays where the scene put it
  GameObject* camera = GameObject::Find(MINIMAP_CAMERA);
  if (!camera) return;
  // On the marker's axis, at the distance it was set along it.
  camera->transform->SetParent(transform);
  camera->transform->SetLocalPosition(Vector3(0, 0, camera->transform->LocalPosition().z));
}

void PlayerIndicator::Update() {
  if (!player || current != this) return;
  Vector3 p = player->transform->Position();
  transform->SetPosition(Vector3(p.x, INDICATOR_HEIGHT, p.z));
  transform->SetEulerAngles(Vector3(90, player->transform->EulerAngles().y, 0));
}

}  // namespace pv
