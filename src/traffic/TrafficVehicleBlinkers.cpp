#include "traffic/TrafficVehicleBlinkers.h"

#include <string_view>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "traffic/PathFollower.h"
#include "traffic/WaypointInfo.h"

namespace pv {

namespace {
MeshRenderer* FindLamp(Transform* root, std::string_view name) {
  for (int i = 0; i < root->ChildCount(); ++i) {
    Transform* child = root->GetChild(i);
    if (child->gameObject->name == name) return child->gameObject->GetComponent<MeshRenderer>();
    if (MeshRenderer* below = FindLamp(child, name)) return below;
  }
  return nullptr;
}
}  // namespace

void TrafficVehicleBlinkers::Awake() {
  _leftBlinker = {FindLamp(transform, "BlinkerLeftB"), FindLamp(transform, "BlinkerLeftF")};
  _rightBlinker = {FindLamp(transform, "BlinkerRightB"), FindLamp(transform, "BlinkerRightF")};
  Show(_leftBlinker, false);
  Show(_rightBlinker, false);
}

// The follower may be added after the vehicle woke (a placement adds it to a template copy).
void TrafficVehicleBlinkers::Start() {
  _pathFollower = GetComponent<PathFollower>();
}

bool TrafficVehicleBlinkers::Flash(bool marked, bool lit, float timer) {
  if (!marked) return false;
  if (timer < LIT_TIME) return true;
  if (timer < 2 * LIT_TIME) return false;
  return lit;  // at the end of a flash the lamp stays as it was until the timer starts over
}

void TrafficVehicleBlinkers::Update() {
  if (disabled) return;
  _timer += Time::DeltaTime();
  currentWP = _pathFollower ? _pathFollower->CurrentWaypoint() : nullptr;
  const bool right = Flash(currentWP && currentWP->rightTurn, rightLit, _timer);
  const bool left = Flash(currentWP && currentWP->leftTurn, leftLit, _timer);
  if (right != rightLit) Show(_rightBlinker, rightLit = right);
  if (left != leftLit) Show(_leftBlinker, leftLit = left);
  if (_timer > 2 * LIT_TIME) _timer = 0;
}

void TrafficVehicleBlinkers::Show(const std::array<MeshRenderer*, 2>& lamps, bool lit) {
  for (MeshRenderer* lamp : lamps)
    if (lamp) lamp->SetEnabled(lit);
}

}  // namespace pv
