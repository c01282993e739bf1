/*
 * Places the marker each frame from the ground offset between player and target, leaving it where
 * it stands while either is unset.
 */
#include "freeride/TargetIndicator.h"

#include "core/PlayerSelection.h"
#include "freeride/PlayerIndicator.h"
#include "platform/scene/GameObject.h"

namespace pv {

void TargetIndicator::Awake() {
  if (PlayerSelection::Instance().gameMode != PlayerSelection::GameMode::MULTIPLAYER)
    GameObject::Destroy(gameObject);
}

void TargetIndicator::Update() {
  if (!target || !player) return;
  Vector3 p = player->transform->Position();
  Vector3 t = target->transform->Position();
  Vector3 offset(t.x - p.x, 0, t.z - p.z);
  float length = math::Magnitude(offset);
  // An offset of (90, 0, 120) is 150 long and is scaled to (36, 0, 48), 60 from the player.
  Vector3 at = length > minimapCameraRadius ? p + offset / length * minimapCameraRadius : t;
  transform->SetPosition(Vector3(at.x, PlayerIndicator::INDICATOR_HEIGHT, at.z));
}

}  // namespace pv
