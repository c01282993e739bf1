/*
 * Keeps a source's playback as flags and positions in seconds, without touching samples. Play,
 * Pause and Stop set that state and Advance moves it on by a time step. One-shots have their own
 * positions but share the source's pitch. Sources are listed in All only while enabled.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace pv {

namespace {
std::vector<AudioSource*>& Registry() {
  static std::vector<AudioSource*> all;
  return all;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::All() {
  return Registry();
}

void AudioSource::Play() {
  if (!clip) return;
  playing = true;
  paused = false;
  // Playing again restarts the clip from its beginning, even when it was paused.
  time = 0;
  ++playCount;
}

void AudioSource::Stop() {
  playing = false;
  paused = false;
  time = 0;
  oneShots.clear();
}

void AudioSource::Pause() {
  if (playing) paused = true;
}

void AudioSource::UnPause() {
  paused = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled()) return;
  oneShots.push_back({oneShot, 0, volumeScale});
}

void AudioSource::Advance(float dt) {
  // A negative pitch counts as zero, so positions stand still and never run backwards.
  float step = dt * std::max(0.0f, pitch);
  if (playing && !paused && clip) {
    time += step;
    float len = clip->Length();
    if (time >= len) {
      if (!loop) playing = false;
      // The overshoot is kept so a loop stays in time: in a 1 s clip, 0.98 plus 0.05 continues at
      // 0.03. The length check avoids fmod by zero, which gives NaN.
      time = loop && len > 0 ? std::fmod(time, len) : 0;
    }
  }
  // Pause does not hold one-shots; they advance regardless.
  for (auto& s : oneShots) s.time += step;
  oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                [](const OneShot& s) { return s.time >= s.clip->Length(); }),
                 oneShots.end());
}

// The engine pairs OnEnable with OnDisable, also when a live source is destroyed.
void AudioSource::OnEnable() {
  Registry().push_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase(Registry(), this);
}

AudioSource* AudioSource::GetOrAdd(GameObject& object) {
  if (auto* found = object.GetComponent<AudioSource>()) return found;
  auto* added = object.AddComponent<AudioSource>();
  added->playOnAwake = false;
  return added;
}

}  // namespace pv
