#pragma once
// Clips by name. A name resolves to a clip registered in code or to one of the built-in
// placeholders, which are synthesised on first use (short tones and tunes that stand in until
// recorded sounds exist):
//   "blinker"    a click at the start of a 0.5 s period, made to loop
//   "warning"    two falling beeps
//   "seatbelt"   a buckle click
//   "pedestrian" a low thud
//   "collect"    a rising three-note chime
//   "engine_start", "engine_loop"  a car starting and idling
//   "menu_music", "game_music"  short loops of a simple tune
// Clips are kept for the process; Clear drops them.
#include <string>

#include "platform/audio/AudioClip.h"

namespace pv {

class AudioClips {
 public:
  // The clip, or null (with a warning once per name) when nothing has that name.
  static AudioClipRef Load(const std::string& name);
  static bool Exists(const std::string& name);
  static void Register(const std::string& name, AudioClipRef clip);
  static void Clear();

  // A sine tone of `seconds` at `hz`, with short fades at both ends so it does not click.
  static AudioClipRef Tone(const std::string& name, float hz, float seconds, float volume = 0.5f,
                           int frequency = 22050);
};

}  // namespace pv
