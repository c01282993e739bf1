#pragma once
// The centred panels of the game scene: start, pause, level completed, map completed, failed and
// the multiplayer result.
#include "core/hud/HUDBuilder.h"

namespace pv {

class HUDKeys;

class HUDPanels {
 public:
  static void Build(GameUI& ui, const HUDBuilder::Wire& wire, HUDKeys& keys);
};

}  // namespace pv
