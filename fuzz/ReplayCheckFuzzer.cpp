// The match service's check of an uploaded replay, the one parser of the service that takes a
// whole document from the network.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ReplayCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)pv::service::ReplayCheck::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
