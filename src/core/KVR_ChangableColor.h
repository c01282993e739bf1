#pragma once
// The paint list of the garage: paint index i means colors[i]. Loaded once from the resource
// "KVRAssets/KVR_ChangableColor" (a template whose root carries a KVR_ChangableColorAsset), with a
// built-in list when that resource is missing so that paint indices stay meaningful.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class KVR_ChangableColor {
 public:
  static constexpr const char* RESOURCE_PATH = "KVRAssets/KVR_ChangableColor";

  struct ChangableColor {
    Color color;
    std::string texture;  // body texture used with this paint
  };
  std::vector<ChangableColor> colors;

  // Loads on first use, and again after Unload.
  static KVR_ChangableColor& Instance();
  static void Unload();
  bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(colors.size()); }
  // The paint list used when the resource is missing.
  static std::vector<ChangableColor> DefaultColors();
};

}  // namespace pv
