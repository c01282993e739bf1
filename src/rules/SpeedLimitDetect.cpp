/*
 * Keeps the speed limit in force and charges a penalty whenever a repeating check finds the car
 * too fast. Entering a tagged volume replaces speedLimit and refreshes the HUD sign; the check
 * reads the same field, so a new limit counts from the next check on.
 */
#include "rules/SpeedLimitDetect.h"

#include <cmath>
#include <string>

#include "core/hud/GameUI.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "rules/DrivenVehicle.h"
#include "rules/RuleSupport.h"
#include "rules/Score.h"
#include "rules/SpeedLimit.h"

namespace pv {

void SpeedLimitDetect::Awake() {
  if (rules::RemoveInFreeRide(this)) return;
  UpdateSpeedLimit();
}

void SpeedLimitDetect::Start() {
  InvokeRepeating(
      "CheckSpeedLimit", [this] { CheckSpeedLimit(); }, CHECK_INTERVAL, CHECK_INTERVAL);
}

void SpeedLimitDetect::OnTriggerEnter(Collider* other) {
  if (!other->gameObject->CompareTag(SpeedLimit::TAG)) return;
  const SpeedLimit* volume = other->GetComponent<SpeedLimit>();
  if (!volume) return;
  speedLimit = static_cast<float>(volume->speedLimit);
  UpdateSpeedLimit();
}

void SpeedLimitDetect::UpdateSpeedLimit() {
  GameUI* ui = GameUI::Instance;
  if (!ui || !ui->speedLimit) return;
  Transform* sign = ui->speedLimit->transform->Parent();
  const bool shown = speedLimit <= MAX_SHOWN_LIMIT;
  // The label's parent is switched, so the whole sign disappears with the number.
  if (sign) sign->gameObject->SetActive(shown);
  if (shown) ui->speedLimit->text = std::to_string(static_cast<long>(std::lround(speedLimit)));
}

void SpeedLimitDetect::CheckSpeedLimit() {
  const DrivenVehicle* car = DrivenVehicle::Of(*gameObject);
  // Strictly above: at a limit of 50, 60 km/h passes and 61 costs points. The penalty is repeated
  // at each check while the car stays too fast.
  if (car && car->CurrentSpeedKmh() > speedLimit + TOLERANCE)
    rules::Push(-Score::SCORE_SPEEDLIMIT, LANG::Key::SPEED_LIMIT);
}

}  // namespace pv
