#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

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
  float step = dt * std::max(0.0f, pitch);
  if (playing && !paused && clip) {
    time += step;
    float len = clip->Length();
    if (time >= len) {
      if (loop && len > 0) {
        time = std::fmod(time, len);
      } else if (!loop) {
        playing = false;
        time = 0;
      } else {
        time = 0;
      }
    }
  }
  for (auto& s : oneShots) s.time += step;
  oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                [](const OneShot& s) { return s.time >= s.clip->Length(); }),
                 oneShots.end());
}

void AudioSource::OnEnable() {
  if (!listed) {
    Registry().push_back(this);
    listed = true;
  }
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  listed = false;
}

void AudioSource::OnDestroy() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  listed = false;
}

}  // namespace pv
