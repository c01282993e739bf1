#pragma once
// The player's marker on the minimap: it lies flat INDICATOR_HEIGHT above the player, turned with
// the player's heading, and carries the minimap camera (the scene node "MinimapCamera"), so the
// minimap is heading-up. It exists in free ride and multiplayer; in career it removes itself.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class PlayerIndicator : public Component {
 public:
  // Height of every minimap marker (world units).
  static constexpr float INDICATOR_HEIGHT = 150;
  static constexpr const char* MINIMAP_CAMERA = "MinimapCamera";

  // The live marker, or null (none in the scene, or in career). Set in Awake, cleared in OnDestroy.
  static PlayerIndicator* Current();

  Ref<GameObject> player;  // what the marker follows (free ride: the walking character)

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace pv
