/*
 * Plays the looped blinker and the short effects through one source. The blinker takes over the
 * source's clip and loop settings, while the effects use PlayOneShot and leave those alone. Awake
 * must run first, as it finds the source and publishes Instance.
 */
#include "sound/Sounds.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace pv {

Sounds* Sounds::Instance = nullptr;

Sounds::Sounds()
    : blinker(AudioClips::Load("blinker")),
      warning(AudioClips::Load("warning")),
      seatbelt(AudioClips::Load("seatbelt")),
      pedestrian(AudioClips::Load("pedestrian")),
      collect(AudioClips::Load("collect")) {}

void Sounds::Awake() {
  // A source of its own, silent until asked: the player must never start a clip by itself.
  audioSource = AudioSource::GetOrAdd(*gameObject);
  Instance = this;
}

void Sounds::OnDestroy() {
  // Awake lets a newer player take over Instance, so an older one must not clear it when it goes.
  if (Instance == this) Instance = nullptr;
}

void Sounds::PlayBlinker() {
  if (!audioSource) return;
  audioSource->clip = blinker;
  audioSource->loop = true;
  audioSource->playOnAwake = true;
  audioSource->Play();
}

void Sounds::StopBlinker() {
  if (!audioSource) return;
  audioSource->playOnAwake = false;
  if (!audioSource->IsDestroyed()) audioSource->Stop();
}

// The member pointer picks the clip on the live player, so the static callers need no instance of
// their own.
void Sounds::PlayOnce(AudioClipRef Sounds::*clip) {
  if (!Instance || !Instance->audioSource) return;
  Instance->audioSource->PlayOneShot(Instance->*clip);
}

void Sounds::PlayWarning() {
  PlayOnce(&Sounds::warning);
}
void Sounds::PlaySeatbelt() {
  PlayOnce(&Sounds::seatbelt);
}
void Sounds::PlayPedestrian() {
  PlayOnce(&Sounds::pedestrian);
}
void Sounds::PlayCollect() {
  PlayOnce(&Sounds::collect);
}

}  // namespace pv
