/*
 * Tracks the enabled listeners and passes the global pause and volume on to the audio system.
 * Setters create that system if needed; getters only look for it and otherwise report unpaused and
 * full volume.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/math/Math.h"

namespace pv {

namespace {
std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> live;
  return live;
}
}  // namespace

AudioListener* AudioListener::Active() {
  // When the newest listener is disabled, the one enabled before it takes over.
  return Listeners().empty() ? nullptr : Listeners().back();
}

void AudioListener::OnEnable() {
  Listeners().push_back(this);
}

void AudioListener::OnDisable() {
  std::erase(Listeners(), this);
}

void AudioListener::SetPause(bool paused) {
  AudioSystem::Ensure().paused = paused;
}

bool AudioListener::IsPaused() {
  AudioSystem* s = AudioSystem::Current();
  return s && s->paused;
}

void AudioListener::SetVolume(float volume) {
  // NaN and infinities are ignored, keeping the previous volume.
  if (std::isfinite(volume)) AudioSystem::Ensure().volume = math::Clamp01(volume);
}

float AudioListener::Volume() {
  AudioSystem* s = AudioSystem::Current();
  return s ? s->volume : 1;
}

}  // namespace pv
