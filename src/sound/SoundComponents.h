#pragma once
namespace pv {
// Registers the sound-effects and music players, and routes the game's sound switch
// (PlayerData::EnableSounds) to the global audio pause.
void RegisterSoundComponents();
}  // namespace pv
