#pragma once
// The game scene's minimap in free ride and races: the player's marker (an arrow) with the
// heading-up camera riding on it, drawing the world below into the render texture TEXTURE, which
// the HUD shows.
namespace pv {

class Scene;

class MinimapSetup {
 public:
  static constexpr const char* TEXTURE = "Minimap";
  static constexpr int TEXTURE_SIZE = 256;          // pixels a side
  static constexpr float RADIUS = 60;               // world units from the centre to the rim
  static constexpr float CAMERA_ABOVE_MARKER = 20;  // world units
  static constexpr float PLAYER_ICON_SIZE = 10;     // world units across

  // Adds the marker and its camera unless the mode is career (which has no minimap).
  static void Build(Scene& scene);
};

}  // namespace pv
