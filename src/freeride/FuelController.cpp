/*
 * Runs the car's tank. The trigger callbacks only flip IsRefuelling; Update then either refills or
 * burns and redraws the gauge. The gas can writes the level through Instance as well, so it can
 * change from outside.
 */
#include "freeride/FuelController.h"

#include "core/hud/GameUI.h"
#include "freeride/FuelStationController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

FuelController* FuelController::Instance = nullptr;

void FuelController::Awake() {
  Instance = this;
  carController = GetComponent<KVR_CarController>();
}

void FuelController::Start() {
  if (gauge || !GameUI::Instance || !GameUI::Instance->FuelGauge) return;
  GameObject* fuelGauge = GameUI::Instance->FuelGauge;
  if (Transform* level = fuelGauge->transform->Find("Level"))
    gauge = level->gameObject->GetComponent<Image>();
  if (!gauge) gauge = fuelGauge->GetComponent<Image>();
}

void FuelController::OnDestroy() {
  // A newer tank may already have taken Instance, and it must not be cleared by the old one.
  if (Instance == this) Instance = nullptr;
}

void FuelController::Update() {
  if (IsRefuelling)
    Refuel();
  else
    ConsumeFuel();
  UpdateFuelBar();
}

void FuelController::Refuel() {
  // The test comes before the step, so 99.9 plus a 0.02 s frame ends at 100.06.
  if (_fuel < FULL) _fuel += REFUEL_RATE * Time::DeltaTime();
}

void FuelController::ConsumeFuel() {
  if (!carController) return;
  // At the default rate a full tank lasts 500 seconds of driving.
  if (carController->speed > BURN_SPEED) _fuel -= _fuelConsumeSpeed * Time::DeltaTime();
  if (_fuel < 0) {
    carController->canControl = false;
    carController->engineRunning = false;
  }
}

void FuelController::UpdateFuelBar() {
  if (gauge) gauge->SetFillAmount(_fuel * 0.01f);
}

void FuelController::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject->CompareTag(FuelStationController::TAG)) IsRefuelling = true;
}

void FuelController::OnTriggerExit(Collider* other) {
  if (other && other->gameObject->CompareTag(FuelStationController::TAG)) IsRefuelling = false;
}

}  // namespace pv
