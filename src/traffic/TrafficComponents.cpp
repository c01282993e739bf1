#include "traffic/TrafficComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "traffic/Semaphore.h"
#include "traffic/SemaphoreController.h"
#include "traffic/SemaphoreMaterialsHolder.h"
#include "traffic/TrafficVehicleController.h"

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
  r.Register<TrafficVehicleController>("TrafficVehicleController");
}

}  // namespace pv
