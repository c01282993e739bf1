/*
 * Gives the component registry a name for each free-ride component and for the members that may be
 * set by name. The strings are separate from the C++ identifiers, so renaming a member does not
 * rename its field, and data using an old string stops matching if the string changes. State that
 * the components work out while running, such as the fuel level, is not listed.
 */
#include "freeride/FreeRideComponents.h"

#include "cameras/KVR_Camera.h"
#include "cameras/SmoothCamera.h"
#include "freeride/AnimatorInputs.h"
#include "freeride/CoinController.h"
#include "freeride/EnterExitPlayer.h"
#include "freeride/EnterExitVehicle.h"
#include "freeride/FuelController.h"
#include "freeride/FuelStationController.h"
#include "freeride/GasCanController.h"
#include "freeride/MinimapRender.h"
#include "freeride/POI.h"
#include "freeride/PlayerIndicator.h"
#include "freeride/PlayerMove.h"
#include "freeride/TargetIndicator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pv {

void RegisterFreeRideComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<PlayerIndicator>("PlayerIndicator").Field("player", &PlayerIndicator::player);
  r.Register<POI>("POI")
      .Field("target", &POI::target)
      .Field("stickyDistanceTreshold", &POI::stickyDistanceTreshold);
  r.Register<TargetIndicator>("TargetIndicator")
      .Field("player", &TargetIndicator::player)
      .Field("target", &TargetIndicator::target)
      .Field("minimapCameraRadius", &TargetIndicator::minimapCameraRadius);
  // Has no fields because it gathers its cameras from its children in Awake.
  r.Register<MinimapRender>("MinimapRender");
  // The character is left out since GetIn sets it. Cameras set here are still wired, because Start
  // passes them through SetCameras.
  r.Register<EnterExitVehicle>("EnterExitVehicle")
      .Field("KVRCamera", &EnterExitVehicle::KVRCamera)
      .Field("TPSCamera", &EnterExitVehicle::TPSCamera)
      .Field("getOutPosition", &EnterExitVehicle::getOutPosition);
  r.Register<EnterExitPlayer>("EnterExitPlayer")
      .Field("maxRayDistance", &EnterExitPlayer::maxRayDistance)
      .Field("rayHeight", &EnterExitPlayer::rayHeight);
  r.Register<PlayerMove>("PlayerMove")
      .Field("maxSpeed", &PlayerMove::maxSpeed)
      .Field("crouchedSpeed", &PlayerMove::crouchedSpeed)
      .Field("inputSpeed", &PlayerMove::inputSpeed)
      .Field("IsCrouching", &PlayerMove::IsCrouching);
  r.Register<AnimationFinisher>("AnimationFinisher");
  r.Register<FuelController>("FuelController").Field("_fuelConsumeSpeed", &FuelController::_fuelConsumeSpeed);
  r.Register<FuelStationController>("FuelStationController");
  // All three may stay unset: Awake looks for the can among the children and Start takes the gauge
  // from the HUD.
  r.Register<GasCanController>("GasCanController")
      .Field("gascan", &GasCanController::gascan)
      .Field("gascanUI", &GasCanController::gascanUI)
      .Field("gascanFuelBar", &GasCanController::gascanFuelBar);
  using C = CoinController::Coin;
  // The labels map to the numbers used in the stored key, so "C3" becomes id 2.
  r.Register<CoinController>("CoinController")
      .EnumField("id", &CoinController::id,
                 {{"C1", C::C1}, {"C2", C::C2}, {"C3", C::C3}, {"C4", C::C4}, {"C5", C::C5}})
      .Field("coin", &CoinController::coin);
  r.Register<UICoinsCollected>("UICoinsCollected")
      .Field("mapIndex", &UICoinsCollected::mapIndex)
      .Field("text", &UICoinsCollected::text);
}

}  // namespace pv
