#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/math/Math.h"

namespace pv {

void AudioListener::SetPause(bool paused) { AudioSystem::Ensure().paused = paused; }

bool AudioListener::IsPaused() {
  AudioSystem* s = AudioSystem::Current();
  return s && s->paused;
}

void AudioListener::SetVolume(float volume) {
  if (std::isfinite(volume)) AudioSystem::Ensure().volume = math::Clamp01(volume);
}

float AudioListener::Volume() {
  AudioSystem* s = AudioSystem::Current();
  return s ? s->volume : 1;
}

}  // namespace pv
