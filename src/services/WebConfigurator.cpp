#include "services/WebConfiguration.h"

namespace pv {

namespace {
WebConfiguration& Shared() {
  static WebConfiguration data = WebConfiguration::Create();
  return data;
}
}  // namespace

WebConfiguration& CurrentWebConfiguration() { return Shared(); }

void ResetWebConfiguration() {
  Shared() = WebConfiguration::Create();
  WebConfiguration::IS_LOADED = false;
}

}  // namespace pv
