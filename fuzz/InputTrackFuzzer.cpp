// A recorded input track of the vehicle package: one array of inputs per fixed step.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/vehicle/InputTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto doc = pv::JsonParse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) return 0;
  pv::InputTrack track;
  if (!track.FromJson(*doc)) return 0;
  pv::CarInput in;
  while (!track.Finished()) track.Read(in, 0.02f);
  pv::InputTrack back;
  (void)back.FromJson(track.ToJson());
  return 0;
}
