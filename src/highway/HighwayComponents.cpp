/*
 * Enters the highway component types in the shared ComponentRegistry under the names that scene
 * data uses for them. Each Field call ties a text key to a member that data can set; members
 * without an entry keep their defaults or are filled in at run time. The keys are plain strings,
 * so renaming one here needs the same change in the scenes and templates that use it.
 */
#include "highway/HighwayComponents.h"

#include "highway/HighwayCheckpoint.h"
#include "highway/HighwayGameController.h"
#include "highway/HighwayGameMarker.h"
#include "highway/HighwayMinimapSettings.h"
#include "highway/HighwayTrafficController.h"
#include "highway/HighwayTrafficVehicleInfo.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/ComponentRegistry.h"
#include "traffic/PathController.h"

namespace pv {

void RegisterHighwayComponents() {
  auto& r = ComponentRegistry::Get();
  // The waypoint list, indices and ready flag have no entry, since CollectWaypoints, Initialize
  // and Update work them out.
  r.Register<HighwayGameController>("HighwayGameController")
      .Field("skybox", &HighwayGameController::skybox)
      .Field("path", &HighwayGameController::path)
      .Field("directionBlockWPDistance", &HighwayGameController::directionBlockWPDistance)
      .Field("wrongDirectionBlock", &HighwayGameController::wrongDirectionBlock);
  // The key markerType sets the member type, and its value is matched by the enumerator's text.
  r.Register<HighwayGameMarker>("HighwayGameMarker")
      .EnumField("markerType", &HighwayGameMarker::type,
                 {{"GAME_START", HighwayGameMarker::Type::GAME_START},
                  {"GAME_OVER", HighwayGameMarker::Type::GAME_OVER},
                  {"WRONG_DIRECTION", HighwayGameMarker::Type::WRONG_DIRECTION}})
      .Field("gameController", &HighwayGameMarker::gameController);
  // No fields: passed starts false on every new checkpoint.
  r.Register<HighwayCheckpoint>("HighwayCheckpoint");
  r.Register<HighwayMinimapSettings>("HighwayMinimapSettings");
  r.Register<HighwayTrafficController>("HighwayTrafficController")
      .Field("vehiclesHolder", &HighwayTrafficController::vehiclesHolder)
      .Field("paths", &HighwayTrafficController::paths)
      .Field("gameController", &HighwayTrafficController::gameController)
      .Field("seed", &HighwayTrafficController::seed)
      .Field("playerClearance", &HighwayTrafficController::playerClearance)
      .Field("vehicleClearance", &HighwayTrafficController::vehicleClearance)
      .Field("rearSensors", &HighwayTrafficController::rearSensors);
  r.Register<HighwayTrafficVehicleInfo>("HighwayTrafficVehicleInfo");
}

}  // namespace pv
