#pragma once
// The paint list of the garage: paint index i means colors[i]. Loaded once from the resource
// "KVRAssets/KVR_ChangableColor" (a template whose root carries a KVR_ChangableColorAsset).
// Outside a running engine, or when the resource is missing, the built-in list (the same paints)
// is used.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class KVR_ChangableColor {
 public:
  static constexpr const char* RESOURCE_PATH = "KVRAssets/KVR_ChangableColor";

  struct ChangableColor {
    Color color;
    std::string texture;  // body texture used with this paint; "" for none
  };
  std::vector<ChangableColor> colors;

  // Loads on first use, and again after Unload.
  static KVR_ChangableColor& Instance();
  static void Unload();
  bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(colors.size()); }
  // The paint list used when the resource is missing.
  static std::vector<ChangableColor> DefaultColors();

 private:
  static std::vector<ChangableColor> LoadColors();
};

}  // namespace pv
