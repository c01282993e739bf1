/*
 * Plays one looped tune at a time on a single source. The first instance claims the static pointer
 * and finds its source in Awake; play calls before that do nothing.
 */
#include "sound/MusicController.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace pv {

MusicController* MusicController::instance = nullptr;

MusicController::MusicController()
    : menuMusic(AudioClips::Load("menu_music")), gameMusic(AudioClips::Load("game_music")) {}

void MusicController::Awake() {
  if (instance && instance != this) {
    // Turns play and stop calls on the copy into no-ops until it is gone.
    duplicate = true;
    GameObject::Destroy(gameObject);
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
  source = AudioSource::GetOrAdd(*gameObject);
}

void MusicController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MusicController::PlayLooped(const AudioClipRef& clip) {
  if (duplicate || !source) return;
  source->Stop();
  source->clip = clip;
  source->loop = true;
  source->Play();
}

void MusicController::PlayMenuMusic() {
  // PlayLooped checks this too, but the next line already uses source.
  if (duplicate || !source) return;
  // A stopped menu tune, or the game tune playing, falls through and starts the menu tune afresh.
  if (source->IsPlaying() && source->clip == menuMusic) return;
  PlayLooped(menuMusic);
}

void MusicController::PlayGameMusic() {
  PlayLooped(gameMusic);
}

void MusicController::Stop() {
  if (!duplicate && source) source->Stop();
}

}  // namespace pv
