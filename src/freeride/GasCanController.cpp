/*
 * Runs the can carried on foot. EnterExitVehicle calls OnExitCar after stopping the engine, which
 * decides whether a can is shown; entering a station with it starts the filling, and Update raises
 * the level and passes it to the tank.
 */
#include "freeride/GasCanController.h"

#include "core/hud/GameUI.h"
#include "freeride/FuelController.h"
#include "freeride/FuelStationController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace pv {

GasCanController* GasCanController::Instance = nullptr;

void GasCanController::Awake() {
  Instance = this;
  if (!gascan)
    if (Transform* can = transform->Find(CAN_NODE)) gascan = can->gameObject;
}

void GasCanController::Start() {
  if (GameUI* ui = GameUI::Instance) {
    if (!gascanUI) gascanUI = ui->gascanFuel;
    if (!gascanFuelBar) gascanFuelBar = ui->gascanFuelBar;
  }
  ShowCan(false);
  if (gascanFuelBar) gascanFuelBar->SetFillAmount(0);
}

void GasCanController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool GasCanController::CanShown() const {
  return gascan && gascan->ActiveSelf();
}

void GasCanController::ShowCan(bool shown) {
  GameUI::SetShown(gascan, shown);
  GameUI::SetShown(gascanUI, shown);
}

void GasCanController::OnExitCar() {
  FuelController* tank = FuelController::Instance;
  if (tank && tank->_fuel <= 0) {
    _fuel = 0;
    if (gascanFuelBar) gascanFuelBar->SetFillAmount(0);
    ShowCan(true);
  } else {
    ShowCan(false);
    // A fill still running would keep overwriting the tank's level.
    IsRefuelling = false;
  }
}

void GasCanController::Update() {
  if (!IsRefuelling) return;
  // With 0.05 s frames, a can at 100 ends at 101.
  if (_fuel >= FULL) IsRefuelling = false;  // this frame still adds
  _fuel += FILL_RATE * Time::DeltaTime();
  // The tank takes the can's level instead of adding to it, which fits because a can is handed out
  // only for a dry tank.
  if (FuelController::Instance) FuelController::Instance->_fuel = _fuel;
  if (gascanFuelBar) gascanFuelBar->SetFillAmount(_fuel * 0.01f);
}

void GasCanController::OnTriggerEnter(Collider* other) {
  // Without a can in hand, a station leaves the tank alone.
  if (other && other->gameObject->CompareTag(FuelStationController::TAG) && CanShown()) IsRefuelling = true;
}

void GasCanController::OnTriggerExit(Collider* other) {
  if (other && other->gameObject->CompareTag(FuelStationController::TAG)) IsRefuelling = false;
}

}  // namespace pv
