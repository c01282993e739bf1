#pragma once
// The game scene ("game"): the controller, the in-game interface, the score and its banner, the
// replay recorder, the sound player, the cameras' nodes and the loading overlay. Built in code
// until a "scenes/game.json" asset replaces it (a file of that name takes precedence).
namespace pv {

class Engine;
class Scene;

class GameScene {
 public:
  using Part = void (*)(Scene& scene);
  static constexpr const char* NAME = "game";
  // Adds a part that Build puts into every game scene after its own objects (once per part):
  // subsystems that build on the controller, such as the ghost race, bring their objects this way.
  static void AddPart(Part part);
  // Registers the built-in game scene; a scene file of that name in the assets replaces it.
  static void Register(Engine& engine);
  static bool Build(Scene& scene);
};

}  // namespace pv
