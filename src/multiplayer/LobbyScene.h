#pragma once
// The lobby scene ("mp_lobby"): the lobby, its match client, the names, the status line, the
// next, back and cancel buttons, the wait panel and the loading overlay. Built in code until a
// "scenes/mp_lobby.json" asset replaces it.
namespace pv {

class Engine;
class Scene;

class LobbyScene {
 public:
  static void Register(Engine& engine);
  static bool Build(Scene& scene);
};

}  // namespace pv
