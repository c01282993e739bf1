#pragma once
// Registers the multiplayer components (ghost, race, lobby, match client) with their fields.
namespace pv {

class Engine;
class Scene;

void RegisterMultiplayerComponents();
// The lobby scene, when no asset file provides it.
void RegisterMultiplayerScenes(Engine& engine);
// The race's objects in the game scene: the ghost player and the race controller.
void AddMultiplayerRace(Scene& scene);

}  // namespace pv
