#pragma once
// A car's engine sound: Play starts the engine (a one-shot start clip) and the running loop one
// second later; Stop silences both. The owner may feed the engine speed, which bends the loop's
// pitch. Plays on an audio source of its own object (added when missing).
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class EngineSound : public Component {
 public:
  AudioClipRef startClip;           // played once by Play; may be null
  AudioClipRef loopClip;            // the running engine
  float loopDelay = 1.0f;           // seconds of game time from Play to the loop
  float idleRpm = 800;              // rpm at which the loop plays at its own pitch
  float pitchPerRpm = 1.0f / 4000;  // pitch added per rpm above idle

  // The clips default to the built-in placeholders "engine_start" and "engine_loop".
  EngineSound();

  void Awake() override;
  void Play();
  void Stop();
  // True from Play until Stop (the loop may not have begun yet).
  bool IsRunning() const { return running; }
  bool LoopPlaying() const;
  void SetRpm(float rpm);
  AudioSource* Source() const { return source; }

 private:
  Ref<AudioSource> source;
  bool running = false;
};

}  // namespace pv
