/*
 * Follows the player's car along the path's waypoints and keeps the wrong-direction block a set
 * number of waypoints behind it. Start collects the waypoints; Initialize sets up the speed limit,
 * its display and the starting index, and Update does nothing until that has run. Each frame
 * TrackProgress moves the index on before MoveDirectionBlock places the block from it.
 */
#include "highway/HighwayGameController.h"

#include "core/PlayerSelection.h"
#include "core/hud/GameUI.h"
#include "highway/HighwayUtils.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "rules/SpeedLimitDetect.h"

namespace pv {

void HighwayGameController::Start() {
  if (skybox && skybox->IsActiveAndEnabled()) {  // the first live sky is the one drawn: put this one first
    auto& skies = RenderWorld::Get().settings;
    RenderWorld::Remove(skies, skybox.Get());
    skies.insert(skies.begin(), skybox.Get());
  }
  CollectWaypoints();
}

void HighwayGameController::CollectWaypoints() {
  waypoints.clear();
  if (path)
    for (int i = 0; i < path->ChildCount(); ++i) waypoints.emplace_back(path->GetChild(i));
  wpCount = static_cast<int>(waypoints.size());
}

Vector3 HighwayGameController::WaypointPosition(int index) const {
  if (wpCount <= 0) return Vector3{0};
  // Wraps in both directions: with 10 waypoints, -1 becomes 9 and 12 becomes 2.
  const Transform* wp = waypoints[static_cast<size_t>(((index % wpCount) + wpCount) % wpCount)];
  return wp ? wp->Position() : Vector3{0};
}

Transform* HighwayGameController::PlayerTransform() {
  if (Player::Instance) return Player::Instance->transform;
  GameObject* tagged = GameObject::FindWithTag(Player::TAG);
  return tagged ? tagged->transform : nullptr;
}

void HighwayGameController::Initialize() {
  if (isReady) return;
  if (waypoints.empty()) CollectWaypoints();  // a marker passed before this object started
  GameUI* ui = GameUI::Instance;
  Text* label = ui ? ui->speedLimit.Get() : nullptr;
  switch (PlayerSelection::Instance().gameMode) {
    case PlayerSelection::GameMode::CAREER:
    case PlayerSelection::GameMode::MULTIPLAYER:
      if (Player::Instance && Player::Instance->speedLimitDetect)
        Player::Instance->speedLimitDetect->speedLimit = HIGHWAY_SPEED_LIMIT;
      // Literal text, not made from HIGHWAY_SPEED_LIMIT; a new limit has to be entered in both
      // places.
      if (label) label->text = "100";
      break;
    case PlayerSelection::GameMode::FREE_RIDE:
      if (label && label->transform->Parent()) label->transform->Parent()->gameObject->SetActive(false);
      break;
  }
  int nearest = 0;
  if (const Transform* car = PlayerTransform()) {
    const Vector3 at = car->Position();
    float best = 0;
    for (int i = 0; i < wpCount; ++i) {
      const float d = math::SqrMagnitude(WaypointPosition(i) - at);
      if (i == 0 || d < best) {
        best = d;
        nearest = i;
      }
    }
  }
  // Starts ahead of the car: nearest waypoint 10 gives 11 and 12. Neither is wrapped here;
  // TrackProgress wraps currentWP in its first pass, and WaypointPosition wraps whatever it is
  // given.
  currentWP = nearest + 1;
  currentWPNoMod = nearest + 2;
  isReady = true;
}

void HighwayGameController::Update() {
  if (!isReady || wpCount <= 0) return;
  const Transform* car = PlayerTransform();
  if (!car) return;
  TrackProgress(car->Position());
  MoveDirectionBlock();
}

void HighwayGameController::TrackProgress(const Vector3& car) {
  int best = currentWPNoMod;
  float bestDistance = 0;
  // The search begins at the current index and covers PROGRESS_WINDOW waypoints, so progress never
  // runs backwards when the car turns round, and a stretch of road close by but beyond the window
  // is not picked.
  for (int i = currentWPNoMod; i < currentWPNoMod + PROGRESS_WINDOW; ++i) {
    const float d = math::SqrMagnitude(WaypointPosition(i) - car);
    if (i == currentWPNoMod || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  currentWPNoMod = best;
  // The unwrapped count goes on growing lap after lap; with 50 waypoints, 52 is index 2. Update
  // has already ruled out a wpCount of zero.
  currentWP = best % wpCount;
}

void HighwayGameController::MoveDirectionBlock() {
  if (!wrongDirectionBlock) return;
  const int at = HighwayUtils::GetCircularIndex(wpCount, currentWP, -directionBlockWPDistance);
  // Turned along the road as well, so that a block wider than long stays across it in the bends.
  const Vector3 along = WaypointPosition(at + 1) - WaypointPosition(at);
  const Vector3 flat{along.x, 0, along.z};
  // Two waypoints at the same ground position give no direction, so the block keeps its last
  // rotation.
  if (math::SqrMagnitude(flat) > 1e-6f)
    wrongDirectionBlock->SetPositionAndRotation(WaypointPosition(at), math::LookRotation(flat));
  else
    wrongDirectionBlock->SetPosition(WaypointPosition(at));
}

}  // namespace pv
