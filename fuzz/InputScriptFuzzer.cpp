// The input track of headless play (--input): timed pedal, steering and button entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/play/InputScript.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pv::LogCapture quiet;
  std::string error;
  auto script = pv::InputScript::ParseText(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!script) return 0;
  // Feed the whole track through the car input it drives.
  pv::ScriptedCarInput input(*script);
  for (double t = 0; t <= script->duration && t < 600; t += 0.5) (void)input.Advance(t);
  return 0;
}
