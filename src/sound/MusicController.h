#pragma once
// The music player: one object that survives scene changes and plays the menu or the game tune on
// its own audio source. A copy placed in a later scene removes itself.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class MusicController : public Component {
 public:
  // The one music player; null until the first one is created.
  static MusicController* instance;

  AudioClipRef menuMusic;
  AudioClipRef gameMusic;

  // The clips default to the built-in placeholder tunes.
  MusicController();

  void Awake() override;
  void OnDestroy() override;

  // Keeps the menu tune going when it already plays (it continues across screens).
  void PlayMenuMusic();
  // Always restarts the game tune.
  void PlayGameMusic();
  void Stop();

  AudioSource* Source() const { return source; }

 private:
  void PlayLooped(const AudioClipRef& clip);
  Ref<AudioSource> source;
  bool duplicate = false;  // a later copy, on its way out
};

}  // namespace pv
