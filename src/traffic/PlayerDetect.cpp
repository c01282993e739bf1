/*
 * Halts a walker and its animation while a forward ray hits the player's layer, and releases both
 * when it no longer does. Start must run before Update, which casts from the Detector child made
 * there.
 */
#include "traffic/PlayerDetect.h"

#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "traffic/PathFollower.h"
#include "traffic/PedestrianController.h"
#include "traffic/PedestrianWalk.h"

namespace pv {

void PlayerDetect::Awake() {
  _animator = gameObject->GetComponentInChildren<PedestrianWalk>(true);
  layerMaskPlayer = LayerMask::GetMask({PLAYER_LAYER});
}

void PlayerDetect::Start() {
  gameObject->tag = PedestrianController::TAG;
  _follower = GetComponent<PathFollower>();  // a placement may add it after the walker woke
  detectingPoint = GameObject::Create("Detector", transform);
  detectingPoint->transform->SetLocalPosition({0, 0.5f, 0});
}

void PlayerDetect::Update() {
  seesPlayer =
      Physics::Raycast(detectingPoint->transform->Position(), transform->Forward(), distance, layerMaskPlayer)
          .has_value();
  if (_animator) _animator->SetBool(PedestrianWalk::WALK, !seesPlayer);
  // Written every frame, so a SetActive call from elsewhere lasts only until the next Update.
  if (_follower) _follower->SetActive(!seesPlayer);
}

}  // namespace pv
