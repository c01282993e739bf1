/*
 * Plays a start clip at once and, when a timer fires, puts the looping clip on the object's audio
 * source and starts it. Awake must have found the source first; until then Play and SetRpm do
 * nothing.
 */
#include "platform/audio/EngineSound.h"

#include <cmath>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {
constexpr const char* LOOP_TIMER = "EngineSoundLoop";
}

EngineSound::EngineSound()
    : startClip(AudioClips::Load("engine_start")), loopClip(AudioClips::Load("engine_loop")) {}

void EngineSound::Awake() {
  source = AudioSource::GetOrAdd(*gameObject);
}

void EngineSound::Play() {
  if (!source) return;
  running = true;
  if (startClip) source->PlayOneShot(startClip);
  // A second Play before the loop begins restarts the delay instead of leaving two timers.
  CancelInvoke(LOOP_TIMER);
  Invoke(
      LOOP_TIMER,
      [this] {
        if (!running || !loopClip) return;
        source->clip = loopClip;
        source->loop = true;
        source->Play();
      },
      loopDelay);
}

void EngineSound::Stop() {
  running = false;
  CancelInvoke(LOOP_TIMER);
  if (source) source->Stop();
}

bool EngineSound::LoopPlaying() const {
  return source && source->IsPlaying() && source->clip == loopClip;
}

void EngineSound::SetRpm(float rpm) {
  if (!source || !std::isfinite(rpm)) return;
  // With the default fields, 2800 rpm gives 1 + 2000 / 4000 = 1.5, and 0 rpm gives 0.8. The floor
  // keeps the playback rate positive whatever the rpm.
  source->pitch = std::max(0.5f, 1.0f + (rpm - idleRpm) * pitchPerRpm);
}

}  // namespace pv
