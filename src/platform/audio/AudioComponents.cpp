/*
 * Describes the audio components to the component registry, tying each type name and field key to
 * a C++ type and member.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv {

void RegisterAudioComponents() {
  auto& r = ComponentRegistry::Get();
  // The quoted names are what scene and template files use. Renaming a member here is harmless to
  // them, but changing a string breaks the files that contain it.
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("spatialBlend", &AudioSource::spatialBlend);
  // No fields, since pause and volume belong to the audio system.
  r.Register<AudioListener>("AudioListener");
  r.Register<EngineSound>("EngineSound")
      .Field("startClip", &EngineSound::startClip)
      .Field("loopClip", &EngineSound::loopClip)
      .Field("loopDelay", &EngineSound::loopDelay)
      .Field("idleRpm", &EngineSound::idleRpm)
      .Field("pitchPerRpm", &EngineSound::pitchPerRpm);
}

}  // namespace pv
