/*
 * Casts one ray per frame, ahead while no window is open and to the right while one is, and
 * rewards the pass when the right-hand ray finds a traffic vehicle after the left blinker was
 * seen. vehicleDetected picks the ray, blinkerOk remembers the blinker, and CloseWindow resets
 * both together with the timer.
 */
#include "rules/OvertakeChecker.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "rules/BlinkerController.h"
#include "rules/RuleSupport.h"
#include "rules/Score.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

void OvertakeChecker::Awake() {
  if (rules::RemoveInFreeRide(this)) return;
  if (!radar) radar = transform;
  if (layermask == LayerMask::None()) layermask = LayerMask::GetMask({"Traffic"});
}

void OvertakeChecker::Start() {
  if (!blinkers) blinkers = transform->Root()->gameObject->GetComponentInChildren<BlinkerController>();
}

void OvertakeChecker::CloseWindow() {
  vehicleDetected = false;
  blinkerOk = false;
  _timer = 0;
}

void OvertakeChecker::Update() {
  if (!vehicleDetected) {
    if (Physics::Raycast(radar->Position(), radar->Forward(), frontDistance, layermask)) {
      vehicleDetected = true;
      // Closes whatever window is open when it fires, also one a later detection opened.
      Invoke(
          "ResetDetection", [this] { CloseWindow(); }, resetTime);
    }
  } else {
    hit = Physics::Raycast(radar->Position(), radar->Right(), rightDistance, layermask);
    // A hit on the right ends the window whether or not it earned the reward; isOvertaken lives on
    // the vehicle, so it outlasts the window and stops a second payment.
    if (hit) {
      TrafficVehicleController* vehicle =
          hit->collider ? hit->collider->gameObject->GetComponentInParent<TrafficVehicleController>()
                        : nullptr;
      if (blinkerOk && vehicle && !vehicle->isOvertaken) {
        rules::Push(Score::SCORE_OVERTAKING, LANG::Key::OVERTAKE_BLINKER);
        vehicle->isOvertaken = true;
      }
      CloseWindow();
    }
  }
  // Also reached in the frame that opens the window. The blinker is read after the side ray, so a
  // blinker first seen in this frame counts only for a hit in a later one.
  if (!vehicleDetected) return;
  if (blinkers && blinkers->activeBlinker == BlinkerController::Blinker::LEFT) blinkerOk = true;
  _timer += Time::DeltaTime();
  if (_timer >= resetTime) CloseWindow();
}

}  // namespace pv
