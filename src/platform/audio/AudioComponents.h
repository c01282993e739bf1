#pragma once
namespace pv {
// Registers the audio source and listener for scene and template files.
void RegisterAudioComponents();
}  // namespace pv
