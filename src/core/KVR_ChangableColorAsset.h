#pragma once
// The paint list as scene data: the root component of the template "KVRAssets/KVR_ChangableColor".
// Entry i is colors[i] with textures[i] (a missing texture means the plain body texture).
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class KVR_ChangableColorAsset : public Component {
 public:
  std::vector<Color> colors;
  std::vector<std::string> textures;
};

}  // namespace pv
