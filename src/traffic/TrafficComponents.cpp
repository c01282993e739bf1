#include "traffic/TrafficComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/Semaphore.h"
#include "traffic/SemaphoreController.h"
#include "traffic/SemaphoreMaterialsHolder.h"
#include "traffic/TrafficVehicleController.h"
#include "traffic/WaypointInfo.h"

namespace pv {

void RegisterTrafficComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<Semaphore>("Semaphore")
      .Field("yellow", &Semaphore::yellow)
      .Field("red", &Semaphore::red)
      .Field("black", &Semaphore::black);
  r.Register<SemaphoreController>("SemaphoreController")
      .Field("semaphores", &SemaphoreController::semaphores);
  r.Register<SemaphoreMaterialsHolder>("SemaphoreMaterialsHolder")
      .Field("green", &SemaphoreMaterialsHolder::green)
      .Field("yellow", &SemaphoreMaterialsHolder::yellow)
      .Field("red", &SemaphoreMaterialsHolder::red)
      .Field("black", &SemaphoreMaterialsHolder::black);
  r.Register<WaypointInfo>("WaypointInfo")
      .Field("leftTurn", &WaypointInfo::leftTurn)
      .Field("rightTurn", &WaypointInfo::rightTurn)
      .Field("speed", &WaypointInfo::speed);
  r.Register<PathController>("PathController")
      .Field("id", &PathController::id)
      .Field("isInverted", &PathController::isInverted)
      .Field("nodes", &PathController::nodes);
  r.Register<PathFollower>("PathFollower")
      .Field("path", &PathFollower::path)
      // "type" names the component itself in scene files, so the movement mode goes by "mode".
      .EnumField("mode", &PathFollower::type,
                 {{"LINEAR", PathFollower::Type::LINEAR}, {"CURVED", PathFollower::Type::CURVED}})
      .Field("startPoint", &PathFollower::startPoint)
      .Field("autoStart", &PathFollower::autoStart)
      .Field("speed", &PathFollower::speed)
      .Field("rotationSpeed", &PathFollower::rotationSpeed)
      .Field("pathId", &PathFollower::pathId);
  r.Register<TrafficVehicleController>("TrafficVehicleController");
}

}  // namespace pv
