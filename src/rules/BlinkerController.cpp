/*
 * Runs the car's indicators as a small state machine with left, right and off. HUD clicks change
 * the active side, and Update turns that side into a flashing lamp and matching button pictures,
 * then checks whether steering should cancel it. Start subscribes to the HUD buttons and OnDestroy
 * unsubscribes, using the listener ids kept in between.
 */
#include "rules/BlinkerController.h"

#include "core/PlayerData.h"
#include "core/hud/GameUI.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "rules/DrivenVehicle.h"
#include "sound/Sounds.h"

namespace pv {

namespace {
GameObject* Child(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  Transform* t = parent->transform->Find(name);
  return t ? t->gameObject : nullptr;
}

void SetShown(GameObject* o, bool shown) {
  // Skips missing objects and calls SetActive only on a change, so ShowLamps can run every frame
  // cheaply.
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

void BlinkerController::Awake() {
  Transform* car = transform->Root();
  if (Transform* t = car->Find("Chassis/BlinkerLeftB")) leftBlinker = t->gameObject;
  if (Transform* t = car->Find("Chassis/BlinkerRightB")) rightBlinker = t->gameObject;
}

void BlinkerController::Start() {
  // Without a HUD nothing is subscribed and the button nodes stay null, but the car's own lamps
  // still work.
  if (GameUI* ui = GameUI::Instance) {
    GameObject* left = ui->leftBlinker ? ui->leftBlinker->gameObject : nullptr;
    GameObject* right = ui->rightBlinker ? ui->rightBlinker->gameObject : nullptr;
    UILeftOn = Child(left, "On");
    UILeftOff = Child(left, "Off");
    UIRightOn = Child(right, "On");
    UIRightOff = Child(right, "Off");
    leftButton = ui->leftBlinker;
    rightButton = ui->rightBlinker;
    if (leftButton)
      leftListener = leftButton->onClick.AddListener([this] { OnBlinkerClicked(Blinker::LEFT); });
    if (rightButton)
      rightListener = rightButton->onClick.AddListener([this] { OnBlinkerClicked(Blinker::RIGHT); });
  }
}

void BlinkerController::OnDestroy() {
  // The HUD may outlive the car (a restart spawns a new one).
  if (GameUI::Instance) {
    // Listeners are removed only from a button the present HUD still holds, since the id belongs
    // to that button.
    if (leftButton && leftButton == GameUI::Instance->leftBlinker)
      leftButton->onClick.RemoveListener(leftListener);
    if (rightButton && rightButton == GameUI::Instance->rightBlinker)
      rightButton->onClick.RemoveListener(rightListener);
  }
}

// Clicking the active side toggles it off, which is also how AutoCancel switches it off. Clicking
// the other side swaps directly, without passing through OFF.
void BlinkerController::OnBlinkerClicked(Blinker blinker) {
  if (blinker == activeBlinker) {
    activeBlinker = Blinker::OFF;
    if (Sounds::Instance) Sounds::Instance->StopBlinker();
  } else {
    activeBlinker = blinker;
    if (Sounds::Instance) Sounds::Instance->PlayBlinker();
  }
}

void BlinkerController::ShowLamps(bool left, bool right) {
  leftLit = left;
  rightLit = right;
  SetShown(leftBlinker, left);
  SetShown(rightBlinker, right);
  SetShown(UILeftOn, left);
  SetShown(UILeftOff, !left);
  SetShown(UIRightOn, right);
  SetShown(UIRightOff, !right);
}

void BlinkerController::Update() {
  // While disabled, the lamps stay as they were last shown.
  if (disabled) return;
  if (activeBlinker == Blinker::OFF) {
    ShowLamps(false, false);
    _timer = 0;
    return;
  }
  _timer += Time::DeltaTime();
  // With blinkTime 0.3 the lamp is lit below 0.3 s and dark from there until the timer passes 0.6
  // s. The reset comes after lit is worked out, so that frame is still dark and the next one
  // starts a lit phase.
  const bool lit = _timer < blinkTime;
  if (_timer > 2 * blinkTime) _timer = 0;
  ShowLamps(lit && activeBlinker == Blinker::LEFT, lit && activeBlinker == Blinker::RIGHT);
  AutoCancel();
}

void BlinkerController::AutoCancel() {
  // Tilt steering never rests at zero, so the stalk would cancel at once.
  if (PlayerData::Instance().steering == PlayerSelection::Steering::TILTING) return;
  const DrivenVehicle* car = DrivenVehicle::Of(*gameObject);
  if (!car) return;
  const float steer = car->SteeringInput();
  // Only steering against the active side cancels: with LEFT active, an input of 0.05 reaches the
  // 0.02 threshold and cancels, while -0.3, steering into the turn, does not. The lamps follow on
  // the next Update.
  if (activeBlinker == Blinker::LEFT && steer >= rotationDeltaTreshold)
    OnBlinkerClicked(Blinker::LEFT);
  else if (activeBlinker == Blinker::RIGHT && steer <= -rotationDeltaTreshold)
    OnBlinkerClicked(Blinker::RIGHT);
}

}  // namespace pv
