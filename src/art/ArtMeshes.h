#pragma once
namespace pv {
// Registers every mesh of the game with the mesh factory, so scenes and templates find them by
// name. Call once at start-up (again is harmless), before anything is drawn or looked up.
void RegisterArtMeshes();
}  // namespace pv
