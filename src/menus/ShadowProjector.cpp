/*
 * Keeps a shadow node under the player's car by casting a ray down from above it each frame. Init
 * hands over the node, and Update does nothing until both it and a player exist.
 */
#include "menus/ShadowProjector.h"

#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"

namespace pv {

ShadowProjector* ShadowProjector::Instance = nullptr;

void ShadowProjector::AddTo(Scene& scene) {
  // Just clear of the road, under the car's body.
  scene.CreateObject("ShadowProjector")->AddComponent<ShadowProjector>()->shadowDeltaY = 0.02f;
}

void ShadowProjector::Awake() {
  Instance = this;
}

void ShadowProjector::OnDestroy() {
  // A newer projector may already have taken the place, and must keep it.
  if (Instance == this) Instance = nullptr;
}

void ShadowProjector::Init(Transform* shadowTransform) {
  shadow = shadowTransform;
  shadowObject = shadowTransform ? shadowTransform->gameObject : nullptr;
}

void ShadowProjector::Update() {
  // Once the node is destroyed the Ref reads empty, and the raw pointer must go before it is used
  // below.
  if (!shadowObject) shadow = nullptr;
  if (!Player::Instance || !shadow) return;
  const Transform* car = Player::Instance->transform;
  const Vector3 at = car->Position();
  transform->SetPosition({at.x, HEIGHT, at.z});
  // From height 100 a ray of 150 reaches down to y = -50.
  auto hit = Physics::Raycast(transform->Position(), -transform->Up(), RAY_LENGTH, projectionLayerMask,
                              Physics::QueryTriggerInteraction::IGNORE);
  if (!hit) return;  // stays where it was
  shadow->SetPositionAndRotation(hit->point + Vector3(0, shadowDeltaY, 0), car->Rotation());
}

}  // namespace pv
