#pragma once
// The 32 object layers and the masks built from their names.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pv {

struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask None() { return LayerMask(0u); }
  // Mask of the named layers; unknown names are skipped with a warning.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  bool operator==(const LayerMask&) const = default;
};

class Layers {
 public:
  static constexpr int COUNT = 32;
  static constexpr int DEFAULT = 0;
  static constexpr int IGNORE_RAYCAST = 2;
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  // Names a free or existing slot; the built-in names are restored by ResetNames.
  static void SetName(int layer, const std::string& name);
  static void ResetNames();
};

}  // namespace pv
