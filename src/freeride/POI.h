#pragma once
// A point of interest on the minimap: within 60 units of the player it marks its target's true
// place, farther out it stands on the minimap's rim in the target's direction, and beyond the
// sticky distance (about 141 units) it stays where it last stood and drops out of view. It turns
// with the player's marker, so its icon stays upright on the turning minimap. Without a player
// marker (career) it stays where the scene put it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class PlayerIndicator;

class POI : public Component {
 public:
  // Radius of the minimap in world units: the rim.
  static constexpr float MINIMAP_RADIUS = 60;

  Ref<GameObject> target;                // the place it marks
  float stickyDistanceTreshold = 20000;  // squared ground distance within which it stays on the map

  void Update() override;
  void UpdateRotation();
  void UpdatePosition();

 private:
  Ref<PlayerIndicator> _playerIndicator;
  Vector3 _playerDistance{0};  // ground offset from the player to the target, last measured
};

}  // namespace pv
