#pragma once
// Holder of the live configuration: every consumer reads WebConfigurator::Instance().data. It
// starts with the built-in defaults, which stay in force until a downloaded document is applied
// (and for good when none ever arrives).
#include "services/WebConfiguration.h"

namespace pv {

class WebConfigurator {
 public:
  WebConfiguration data = WebConfiguration::Create();

  // Created on first use.
  static WebConfigurator& Instance();
  // Back to the defaults with nothing loaded (a fresh process; tests).
  static void Reset();

 private:
  WebConfigurator() = default;
};

}  // namespace pv
