// The quick JSON reader against nlohmann's parser: whatever the quick reader takes, nlohmann must
// take too and read to the very same document (types, keys, and the bits of every double).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/json/JsonFastParse.h"

namespace {

bool Same(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !Same(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float())
    return std::memcmp(&a.get_ref<const double&>(), &b.get_ref<const double&>(), sizeof(double)) == 0;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json quick;
  if (!pv::JsonFastParse(text, 64, quick)) return 0;
  const nlohmann::json full = nlohmann::json::parse(text, nullptr, false);
  if (full.is_discarded() || !Same(quick, full)) std::abort();
  return 0;
}
