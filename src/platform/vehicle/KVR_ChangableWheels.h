#pragma once
// The package's list of selectable wheel models: wheel index i means wheels[i]. Loaded on first
// use from the template "KVRAssets/KVR_ChangableWheels", whose root carries a
// KVR_ChangableWheelsAsset listing its wheel-model children; without that template a built-in
// list of six procedural models is used, so stored wheel indices always mean something.
// The list belongs to the running engine (its templates do) and is made again for a new one.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class GameObject;

// Describes a wheel model for the renderer (the procedural art draws it from these).
class KVR_WheelModel : public Component {
 public:
  float radius = 0.32f;  // m
  float width = 0.2f;    // m
  int spokes = 5;
  Color rimColor{0.75f, 0.75f, 0.78f};
  Color tyreColor{0.08f, 0.08f, 0.08f};
};

// On the root of the wheel-list template.
class KVR_ChangableWheelsAsset : public Component {
 public:
  std::vector<Ref<GameObject>> wheels;
};

class KVR_ChangableWheels {
 public:
  static constexpr const char* RESOURCE_PATH = "KVRAssets/KVR_ChangableWheels";
  static constexpr int BUILT_IN_COUNT = 6;

  std::vector<Ref<GameObject>> wheels;  // templates, never null

  static KVR_ChangableWheels& Instance();
  static void Unload();
  int Count() const { return static_cast<int>(wheels.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  // The model at index, or null outside the list.
  GameObject* Get(int index) const {
    return IsValidIndex(index) ? wheels[static_cast<size_t>(index)] : nullptr;
  }
};

}  // namespace pv
