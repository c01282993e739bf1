// The replay reader, for local files and for what the match service hands out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "multiplayer/ReplayData.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pv::LogCapture quiet;
  auto replay = pv::ReplayData::TryFromJSON(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!replay) return 0;
  // What it accepts can be played: finite samples, no negative steps, and it writes back.
  if (replay->Transforms.size() > pv::ReplayData::MAX_SAMPLES) std::abort();
  for (const auto& t : replay->Transforms) {
    if (!std::isfinite(t.timeDelta) || t.timeDelta < 0) std::abort();
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(t.position[k])) std::abort();
  }
  if (pv::ReplayData::FromJSON(replay->ToJSON()) != *replay) std::abort();
  return 0;
}
