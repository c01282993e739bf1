// The quick JSON reader against nlohmann's parser: whatever the quick reader takes, nlohmann must
// take too and read to the very same document (types, keys, and the bits of every double).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/json/JsonFastParse.h"
#include "platform/json/JsonIdentical.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json quick;
  if (!pv::JsonFastParse(text, 64, quick)) return 0;
  const nlohmann::json full = nlohmann::json::parse(text, nullptr, false);
  if (full.is_discarded() || !pv::JsonIdentical(quick, full)) std::abort();
  return 0;
}
