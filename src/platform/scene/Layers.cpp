/*
 * Translates between layer names and numbers through one table that SetName changes and ResetNames
 * refills, and builds masks from names with it.
 */
#include "platform/scene/Layers.h"

#include <array>

#include "platform/log/Log.h"

namespace pv {
namespace {
std::array<std::string, Layers::COUNT> DefaultNames() {
  std::array<std::string, Layers::COUNT> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  n[8] = "Player";
  n[9] = "Traffic";
  n[10] = "Pedestrian";
  n[11] = "Ground";
  n[12] = "Obstacle";
  n[13] = "Trigger";
  n[14] = "Sensor";
  n[15] = "Character";
  n[16] = "Ghost";
  n[17] = "Pickup";
  n[18] = "Minimap";
  return n;
}
std::array<std::string, Layers::COUNT>& Names() {
  static std::array<std::string, Layers::COUNT> names = DefaultNames();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so with the built-in names an empty name would otherwise
  // match slot 3.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < COUNT; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string empty;
  return layer >= 0 && layer < COUNT ? Names()[layer] : empty;
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < COUNT) Names()[layer] = name;
}

void Layers::ResetNames() {
  Names() = DefaultNames();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t v = 0;
  for (auto n : names) {
    int l = Layers::NameToLayer(n);
    if (l < 0) {
      Log::Warningf("scene", "unknown layer \"", n, "\" left out of a mask");
      continue;
    }
    // With the built-in names, "Player" and "Ground" give 1 << 8 | 1 << 11 = 2304. A repeated name
    // changes nothing.
    v |= 1u << l;
  }
  return LayerMask(v);
}

}  // namespace pv
