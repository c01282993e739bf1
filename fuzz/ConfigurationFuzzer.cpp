// The remote configuration document, as the configuration service hands it out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "services/WebConfigurator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pv::LogCapture quiet;
  // No HTTP client: the ad pictures the document names fail at once instead of going out.
  pv::Engine engine;
  pv::WebConfigurator::Reset();
  (void)pv::WebConfigurator::Instance().OnWebConfigurationLoaded(
      std::string_view(reinterpret_cast<const char*>(data), size));
  engine.Tick(0.02f);
  pv::WebConfigurator::Reset();
  return 0;
}
