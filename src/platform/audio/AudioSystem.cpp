/*
 * Advances the audio sources, gathers what they play into one flat list of voices and hands that
 * list to the device. OnAudio passes the frame's unscaled time to Step, which rebuilds the list
 * from scratch, so playback positions live in the sources and not here. The constructor and
 * SetDevice both turn null into a silent device, which is why Step uses the device without a
 * check.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> d) : device(std::move(d)) {
  if (!device) device = std::make_unique<SilentAudioDevice>();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> d) {
  device = d ? std::move(d) : std::make_unique<SilentAudioDevice>();
}

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetModule<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Ensure() {
  if (AudioSystem* s = Current()) return *s;
  // An engine must exist by now; only the module may be missing.
  return Engine::Current()->AddModule<AudioSystem>();
}

void AudioSystem::OnAudio() {
  Step(Time::UnscaledDeltaTime());
}

void AudioSystem::Step(float dt) {
  voices.clear();
  AudioEars ears;
  // World positions cost a walk up each source's parents; a silent device never uses them.
  const bool placed = device->UsesPositions();
  if (AudioListener* l = placed ? AudioListener::Active() : nullptr)
    ears = {l->transform->Position(), l->transform->Right()};
  // Advancing a source enables or disables nothing, so the live list holds still under the walk.
  for (AudioSource* s : AudioSource::All()) {
    // A skipped source is neither advanced nor heard, so it later resumes from the same position.
    if (paused && !s->ignoreListenerPause) continue;
    s->Advance(dt);
    // The mute test follows the advance: a muted source keeps moving and is heard mid-clip once
    // unmuted.
    if (s->mute) continue;
    const Vector3 at = placed ? s->transform->Position() : Vector3(0);
    // Source volume 0.5 under master volume 0.5 gives 0.25; a one-shot scaled by 0.5 then plays at
    // 0.125.
    float v = s->volume * volume;
    if (s->IsPlaying() && s->clip)
      voices.push_back({s->clip.get(), s->Time(), v, s->pitch, s->loop, at, s->spatialBlend});
    // One-shots do not depend on IsPlaying, so they sound even while the main clip is paused or
    // finished.
    for (const auto& o : s->OneShots())
      voices.push_back({o.clip.get(), o.time, v * o.volumeScale, s->pitch, false, at, s->spatialBlend});
  }
  device->Submit(voices, ears, dt);
}

}  // namespace pv
