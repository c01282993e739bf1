#pragma once
// The game scene's sound-effects player: one audio source (on the same object) and five clips.
// The game controller hangs it under the chase camera, so effects sound from the listener.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class AudioSource;

class Sounds : public Component {
 public:
  // The player of the game scene; set in Awake, cleared in OnDestroy.
  static Sounds* Instance;

  Ref<AudioSource> audioSource;  // found on the same object in Awake
  AudioClipRef blinker;          // looped while a blinker is on
  AudioClipRef warning;          // once per penalty
  AudioClipRef seatbelt;         // once when the belt is fastened
  AudioClipRef pedestrian;       // once when the car hits a pedestrian
  AudioClipRef collect;          // once when a hidden coin is collected

  // The clips default to the built-in placeholders of the same names.
  Sounds();

  void Awake() override;
  void OnDestroy() override;

  void PlayBlinker();
  void StopBlinker();

  // One-shots on the live player's source, played over whatever it plays; nothing without a
  // live player.
  static void PlayWarning();
  static void PlaySeatbelt();
  static void PlayPedestrian();
  static void PlayCollect();

 private:
  static void PlayOnce(AudioClipRef Sounds::*clip);
};

}  // namespace pv
