#pragma once
// The menu screens, built in code and registered under their scene names: the splash, the main
// menu, the garage, the map and the lesson selection.
namespace pv {

class Engine;
class Scene;

class MenuScenes {
 public:
  // A screen whose scene file exists in the assets keeps the file.
  static void Register(Engine& engine);
  static bool BuildSplash(Scene& scene);
  static bool BuildMainMenu(Scene& scene);
  static bool BuildGarage(Scene& scene);
  static bool BuildMapSelect(Scene& scene);
  static bool BuildLevelSelect(Scene& scene);
};

}  // namespace pv
