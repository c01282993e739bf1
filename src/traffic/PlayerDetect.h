#pragma once
// Stops a walker moved by a PathFollower while the player's car stands right in front of it: a
// ray from a point half a unit up, along the walker's forward, 5 units long, that sees only the
// player's car's layer. It owns the follower's moving flag and the "Walk" flag of the walk.
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

namespace pv {

class GameObject;
class PathFollower;
class PedestrianWalk;

class PlayerDetect : public Component {
 public:
  static constexpr float distance = 5.0f;                // world units the ray reaches
  static constexpr const char* PLAYER_LAYER = "Player";  // the player's car's layer

  Ref<GameObject> detectingPoint;  // the child "Detector", made at start at (0, 0.5, 0)

  void Awake() override;
  void Start() override;
  void Update() override;

  bool SeesPlayer() const { return seesPlayer; }

 private:
  Ref<PathFollower> _follower;
  Ref<PedestrianWalk> _animator;
  LayerMask layerMaskPlayer = LayerMask::None();
  bool seesPlayer = false;
};

}  // namespace pv
