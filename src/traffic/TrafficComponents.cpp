/*
 * Binds the traffic components to the names scene files use for them. Register ties a type to its
 * component name, and the chained Field calls tie a key to the member that receives its value. The
 * strings are therefore part of the scene format: renaming one breaks the scenes that use it,
 * while a C++ member can be renamed freely as long as its pointer here follows.
 */
#include "traffic/TrafficComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/PedestrianController.h"
#include "traffic/PedestrianWalk.h"
#include "traffic/PlayerDetect.h"
#include "traffic/RadarBack.h"
#include "traffic/RadarBody.h"
#include "traffic/RadarFront.h"
#include "traffic/Semaphore.h"
#include "traffic/SemaphoreController.h"
#include "traffic/SemaphoreMaterialsHolder.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficPaint.h"
#include "traffic/TrafficSlowDown.h"
#include "traffic/TrafficVehicleBlinkers.h"
#include "traffic/TrafficVehicleController.h"
#include "traffic/WaypointInfo.h"

namespace pv {

void RegisterTrafficComponents() {
  // A reference, so the registrations land in the shared registry and not in a copy.
  auto& r = ComponentRegistry::Get();
  r.Register<Semaphore>("Semaphore")
      .Field("yellow", &Semaphore::yellow)
      .Field("red", &Semaphore::red)
      .Field("black", &Semaphore::black);
  // The order of the list matters, since lamp k stands at gate k. The step and the green pair have
  // no key, so a scene cannot give an intersection a phase of its own here.
  r.Register<SemaphoreController>("SemaphoreController")
      .Field("semaphores", &SemaphoreController::semaphores);
  r.Register<SemaphoreMaterialsHolder>("SemaphoreMaterialsHolder")
      .Field("green", &SemaphoreMaterialsHolder::green)
      .Field("yellow", &SemaphoreMaterialsHolder::yellow)
      .Field("red", &SemaphoreMaterialsHolder::red)
      .Field("black", &SemaphoreMaterialsHolder::black);
  // This speed is a factor, not a velocity: on a base speed of 20, a value of 0.5 makes a vehicle
  // heading here drive at 10.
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
  // The four references may stay unset in a scene, because Start then looks for them on the object
  // or among its children.
  r.Register<TrafficVehicleController>("TrafficVehicleController")
      .Field("pathFollower", &TrafficVehicleController::pathFollower)
      .Field("radarBody", &TrafficVehicleController::radarBody)
      .Field("radarFront", &TrafficVehicleController::radarFront)
      .Field("radarBack", &TrafficVehicleController::radarBack)
      .Field("detectSpeedLimit", &TrafficVehicleController::detectSpeedLimit)
      .Field("radarEnabled", &TrafficVehicleController::radarEnabled)
      .Field("minSpeedOnDetection", &TrafficVehicleController::minSpeedOnDetection);
  // The three sensors take no settings, but a scene can name them only if they are registered.
  r.Register<RadarFront>("RadarFront");
  r.Register<RadarBody>("RadarBody");
  r.Register<RadarBack>("RadarBack");
  r.Register<TrafficPaint>("TrafficPaint").Field("color", &TrafficPaint::color);
  // Unlike a waypoint's factor, this speed is in km/h. The zone's tag has no key because Awake
  // sets it.
  r.Register<TrafficSlowDown>("TrafficSlowDown").Field("speed", &TrafficSlowDown::speed);
  // The waypoint reference has no key, since Update overwrites it every frame while the blinkers
  // are enabled.
  r.Register<TrafficVehicleBlinkers>("TrafficVehicleBlinkers")
      .Field("disabled", &TrafficVehicleBlinkers::disabled);
  // Start derives the squared radius and the path count from these values, so they have to be in
  // place before it runs.
  r.Register<TrafficManager>("TrafficManager")
      .Field("activeRadius", &TrafficManager::activeRadius)
      .Field("paths", &TrafficManager::paths)
      .Field("deactivate", &TrafficManager::deactivate);
  r.Register<PedestrianController>("PedestrianController")
      .Field("path", &PedestrianController::path)
      .Field("startPoint", &PedestrianController::startPoint)
      .Field("autoStart", &PedestrianController::autoStart)
      .Field("speed", &PedestrianController::speed)
      .Field("rotationSpeed", &PedestrianController::rotationSpeed);
  r.Register<PlayerDetect>("PlayerDetect");
  r.Register<PedestrianWalk>("PedestrianWalk")
      .Field("walk", &PedestrianWalk::walk)
      .Field("strideLength", &PedestrianWalk::strideLength)
      .Field("legSwing", &PedestrianWalk::legSwing)
      .Field("armSwing", &PedestrianWalk::armSwing)
      .Field("legLeft", &PedestrianWalk::legLeft)
      .Field("legRight", &PedestrianWalk::legRight)
      .Field("armLeft", &PedestrianWalk::armLeft)
      .Field("armRight", &PedestrianWalk::armRight);
}

}  // namespace pv
