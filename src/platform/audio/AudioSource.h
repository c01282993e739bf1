#pragma once
// Plays clips. The source keeps its own play state (playing, paused, play position, one-shots in
// flight); the audio system advances it once a frame by real time and hands the voices to the
// device, which is silent in headless runs. A global pause (AudioListener) freezes every source
// that does not ignore it.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace pv {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate
  bool loop = false;
  bool playOnAwake = true;  // plays the clip every time the source is enabled
  bool mute = false;
  bool ignoreListenerPause = false;
  float spatialBlend = 0;  // 0 = flat, 1 = fully positional

  struct OneShot {
    AudioClipRef clip;
    float time = 0;  // seconds into the clip
    float volumeScale = 1;
  };

  // Starts the clip from the beginning (nothing without a clip).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once beside whatever the source plays, without interrupting it.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);

  // Playing and not paused by Pause().
  bool IsPlaying() const { return playing && !paused; }
  bool IsPaused() const { return paused; }
  float Time() const { return time; }
  const std::vector<OneShot>& OneShots() const { return oneShots; }
  // Number of times Play() started the clip (tests use it to tell a restart from a continuation).
  int PlayCount() const { return playCount; }

  // Moves playback forward by dt seconds of real time (called by the audio system).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

  // Every live source of the process (sources go with their engine's scenes).
  static const std::vector<AudioSource*>& All();
  // The object's source; when it has none, a new one that stays silent until played.
  static AudioSource* GetOrAdd(GameObject& object);

 private:
  bool playing = false;
  bool paused = false;
  float time = 0;
  int playCount = 0;
  std::vector<OneShot> oneShots;
};

}  // namespace pv
