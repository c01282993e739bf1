#pragma once
// The scene's shadow projector: keeps the player's car's blob shadow on whatever lies under the
// car (road, kerb, bridge), found by a ray straight down from high above it. Without a player's
// car (the garage) it does nothing.
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

namespace pv {

class Scene;
class Transform;

class ShadowProjector : public Component {
 public:
  static ShadowProjector* Instance;
  static constexpr float HEIGHT = 100;  // the ray starts this high
  static constexpr float RAY_LENGTH = 150;

  float shadowDeltaY = 0.2f;  // metres above the hit point
  // What the shadow lies on: everything but the car itself (and triggers, which are never hit).
  LayerMask projectionLayerMask = ~(LayerMask::GetMask({"Player"}) | LayerMask(1u << Layers::IGNORE_RAYCAST));

  // A game-scene part: a projector in every game scene.
  static void AddTo(Scene& scene);

  void Awake() override;
  void OnDestroy() override;
  // The shadow node to place from now on.
  void Init(Transform* shadowTransform);
  void Update() override;

  Transform* Shadow() const { return shadow; }

 private:
  Transform* shadow = nullptr;
  Ref<GameObject> shadowObject;  // to notice the node has gone
};

}  // namespace pv
