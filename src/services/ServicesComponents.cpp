#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "services/UpdateController.h"
#include "services/WebConfiguratorWorker.h"

namespace pv {

void RegisterServicesComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<WebConfiguratorWorker>("WebConfiguratorWorker");
  r.Register<UpdateController>("UpdateController")
      .Field("updatePanel", &UpdateController::updatePanel)
      .Field("updateButton", &UpdateController::updateButton);
}

}  // namespace pv
