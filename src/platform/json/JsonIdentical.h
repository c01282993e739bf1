#pragma once
// Two documents alike all the way down: equal types (nlohmann's == takes 1 and 1.0 as equal),
// keys and values, and the same bits in every double. For checking one reader against another.
#include <cstring>
#include <nlohmann/json.hpp>

namespace pv {

inline bool JsonIdentical(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !JsonIdentical(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!JsonIdentical(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float())
    return std::memcmp(&a.get_ref<const double&>(), &b.get_ref<const double&>(), sizeof(double)) == 0;
  return a == b;
}

}  // namespace pv
