/*
 * Registers both sound players with their clips as fields and gives PlayerData a function for
 * pausing audio, so the sound switch reaches the listener through that hook.
 */
#include "sound/SoundComponents.h"

#include "core/PlayerData.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/ComponentRegistry.h"
#include "sound/MusicController.h"
#include "sound/Sounds.h"

namespace pv {

void RegisterSoundComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<Sounds>("Sounds")
      .Field("blinker", &Sounds::blinker)
      .Field("warning", &Sounds::warning)
      .Field("seatbelt", &Sounds::seatbelt)
      .Field("pedestrian", &Sounds::pedestrian)
      .Field("collect", &Sounds::collect);
  r.Register<MusicController>("MusicController")
      .Field("menuMusic", &MusicController::menuMusic)
      .Field("gameMusic", &MusicController::gameMusic);
  // The lambda captures nothing, so it depends on no player being alive.
  PlayerData::audioPause = [](bool paused) { AudioListener::SetPause(paused); };
}

}  // namespace pv
