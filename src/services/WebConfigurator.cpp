#include "services/WebConfigurator.h"

namespace pv {

WebConfigurator& WebConfigurator::Instance() {
  static WebConfigurator configurator;
  return configurator;
}

void WebConfigurator::Reset() {
  Instance().data = WebConfiguration::Create();
  WebConfiguration::IS_LOADED = false;
}

}  // namespace pv
