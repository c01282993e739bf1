#pragma once
// The game scene's minimap in free ride and races: the player's marker (an arrow) with the
// heading-up camera riding on it, drawing the world below into the render texture TEXTURE, which
// the HUD shows.
#include "platform/scene/Component.h"

namespace pv {

class Scene;
class Camera;

class MinimapSetup {
 public:
  static constexpr const char* TEXTURE = "Minimap";
  static constexpr int TEXTURE_SIZE = 256;          // pixels a side
  static constexpr float RADIUS = 60;               // world units from the centre to the rim
  static constexpr float CAMERA_ABOVE_MARKER = 20;  // world units
  static constexpr float PLAYER_ICON_SIZE = 10;     // world units across
  static constexpr int REDRAW_EVERY = 3;  // frames between the minimap's pictures; a map needs no more

  // Adds the marker and its camera unless the mode is career (which has no minimap).
  static void Build(Scene& scene);
};

// Lets the minimap camera draw one frame in REDRAW_EVERY, which keeps its cost small beside the
// screen's own view.
class MinimapRedraw : public Component {
 public:
  int everyFrames = MinimapSetup::REDRAW_EVERY;
  void LateUpdate() override;
};

}  // namespace pv
