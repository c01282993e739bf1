#include "freeride/POI.h"

#include "freeride/PlayerIndicator.h"
#include "platform/scene/GameObject.h"

namespace pv {

void POI::Update() {
  // Read each frame, not kept from creation: the marker may go (it removes itself in career).
  _playerIndicator = PlayerIndicator::Current();
  if (!_playerIndicator || !_playerIndicator->player || !target) return;
  UpdateRotation();
  UpdatePosition();
}

void POI::UpdateRotation() {
  transform->SetRotation(_playerIndicator->transform->Rotation());
}

void POI::UpdatePosition() {
  const float h = PlayerIndicator::INDICATOR_HEIGHT;
  Vector3 player = _playerIndicator->player->transform->Position();
  Vector3 at = target->transform->Position();
  float squared = math::SqrMagnitude(_playerDistance);
  if (squared >= stickyDistanceTreshold) {
    // Left behind at its last place.
  } else if (squared > MINIMAP_RADIUS * MINIMAP_RADIUS) {
    Vector3 rim = math::Normalized(_playerDistance) * MINIMAP_RADIUS;
    transform->SetPosition(Vector3(player.x + rim.x, h, player.z + rim.z));
  } else {
    transform->SetPosition(Vector3(at.x, h, at.z));
  }
  _playerDistance = Vector3(at.x - player.x, 0, at.z - player.z);
}

}  // namespace pv
