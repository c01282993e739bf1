/*
 * Resolves sound names to shared clips, first in the library of registered and already loaded
 * ones, then in a table of makers for the built-in sounds. Load stores what a maker returns, so
 * later loads share that clip. A maker settles only the name and length; its notes or sines are
 * computed when the samples are first read. Registered clips live in the same map as loaded
 * built-ins, so a registered clip wins over a built-in of the same name.
 */
#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#include "platform/log/Log.h"

namespace pv {

namespace {

constexpr int RATE = 22050;
constexpr float TWO_PI = 6.28318530718f;

struct Library {
  std::map<std::string, AudioClipRef> clips;
  std::set<std::string> warned;
};
Library& Lib() {
  static Library lib;
  return lib;
}

// A silent mono clip. The frame count is rounded down: 0.45 s at 22050 Hz is 9922.5, so 9922
// frames. Zero or negative seconds give an empty clip.
std::shared_ptr<AudioClip> Blank(const std::string& name, float seconds, int frequency = RATE) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->frequency = frequency;
  c->samples.assign(seconds > 0 ? static_cast<size_t>(seconds * static_cast<float>(frequency)) : 0, 0.0f);
  return c;
}

// A built-in clip of `seconds` whose samples `fill` makes when they are first read.
AudioClipRef Synthesised(const std::string& name, float seconds,
                         std::function<void(std::vector<float>&)> fill) {
  // Zero seconds here, because Fill clears the samples and sets the real length itself.
  auto c = Blank(name, 0);
  c->Fill(seconds > 0 ? static_cast<size_t>(seconds * static_cast<float>(RATE)) : 0, std::move(fill));
  return c;
}

// Adds a tone with a short attack and an exponential decay into the samples at `start` seconds.
void AddNote(std::vector<float>& samples, float start, float seconds, float hz, float volume,
             float decay = 6) {
  size_t first = static_cast<size_t>(start * RATE);
  size_t count = static_cast<size_t>(seconds * RATE);
  // A note that runs past the end of the clip is cut off there instead of making the clip longer.
  for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
    float t = static_cast<float>(i) / RATE;
    // The volume rises over 5 ms, about 110 samples, because a sudden start would click.
    float attack = std::min(1.0f, t / 0.005f);
    // The larger the decay, the shorter the sound: at 6 the level falls to about 5% after half a
    // second, at 60 after 0.05 s.
    float env = attack * std::exp(-decay * t);
    // Added rather than assigned, so overlapping notes sound together.
    samples[first + i] += volume * env * std::sin(TWO_PI * hz * t);
  }
}

// The tables below fill this by position, so changing the field order would silently change the
// sounds.
struct Note {
  float start, seconds, hz, volume, decay;
};

// A clip of `seconds` holding the notes.
AudioClipRef Notes(const std::string& name, float seconds, std::initializer_list<Note> notes) {
  // The notes are copied into a vector because the fill runs after this call, when the initializer
  // list's array no longer exists.
  return Synthesised(name, seconds, [list = std::vector<Note>(notes)](std::vector<float>& samples) {
    for (const Note& n : list) AddNote(samples, n.start, n.seconds, n.hz, n.volume, n.decay);
  });
}

// A loop of a simple tune: notes as semitones above `base` Hz, one per beat.
AudioClipRef Tune(const std::string& name, float base, float beat, const std::vector<int>& notes) {
  return Synthesised(name, beat * static_cast<float>(notes.size()), [=](std::vector<float>& samples) {
    for (size_t i = 0; i < notes.size(); ++i) {
      // A negative entry is a rest: its beat passes without a new note.
      if (notes[i] < 0) continue;
      // Twelve semitones double the frequency: from a base of 261.6 Hz, 12 gives 523.2 Hz and 7
      // gives about 392 Hz.
      float hz = base * std::pow(2.0f, static_cast<float>(notes[i]) / 12.0f);
      AddNote(samples, beat * static_cast<float>(i), beat, hz, 0.25f, 3);
      // The same note an octave lower, quieter and slower to fade, as a bass.
      AddNote(samples, beat * static_cast<float>(i), beat, hz / 2, 0.12f, 2);
    }
  });
}

// Each maker is given the name it is listed under.
using Maker = std::function<AudioClipRef(const std::string&)>;

const std::map<std::string, Maker>& Placeholders() {
  static const std::map<std::string, Maker> table = {
      {"blinker",
       [](const std::string& n) {
         // The second click falls halfway through the clip, so a loop clicks evenly every 0.25 s.
         return Notes(n, 0.5f, {{0, 0.04f, 1800, 0.5f, 60}, {0.25f, 0.04f, 1400, 0.4f, 60}});
       }},
      {"warning",
       [](const std::string& n) {
         return Notes(n, 0.45f, {{0, 0.2f, 880, 0.5f, 4}, {0.22f, 0.2f, 660, 0.5f, 4}});
       }},
      {"seatbelt",
       [](const std::string& n) {
         return Notes(n, 0.2f, {{0, 0.05f, 2500, 0.5f, 80}, {0.08f, 0.08f, 1200, 0.5f, 50}});
       }},
      {"pedestrian",
       [](const std::string& n) {
         return Notes(n, 0.5f, {{0, 0.5f, 70, 0.9f, 8}, {0, 0.2f, 140, 0.4f, 20}});
       }},
      {"collect",
       [](const std::string& n) {
         return Notes(n, 0.45f,
                      {{0, 0.15f, 1046.5f, 0.4f, 8},
                       {0.1f, 0.15f, 1318.5f, 0.4f, 8},
                       {0.2f, 0.25f, 1568.0f, 0.4f, 6}});
       }},
      {"engine_start",
       [](const std::string& n) {
         return Notes(n, 0.8f, {{0, 0.3f, 45, 0.5f, 4}, {0.25f, 0.55f, 70, 0.5f, 3}});
       }},
      {"engine_loop",
       [](const std::string& n) {
         // Whole-hertz partials over exactly one second, so the loop joins without a click.
         return Synthesised(n, 1.0f, [](std::vector<float>& samples) {
           for (size_t i = 0; i < samples.size(); ++i) {
             float t = static_cast<float>(i) / RATE;
             samples[i] = 0.3f * std::sin(TWO_PI * 60 * t) + 0.15f * std::sin(TWO_PI * 120 * t) +
                          0.08f * std::sin(TWO_PI * 180 * t);
           }
         });
       }},
      {"menu_music",
       [](const std::string& n) {
         // Sixteen beats of 0.4 s make a loop of 6.4 s.
         return Tune(n, 261.6f, 0.4f, {0, 4, 7, 12, 7, 4, 0, -1, 5, 9, 12, 9, 7, 4, 2, -1});
       }},
      {"game_music",
       [](const std::string& n) {
         return Tune(n, 220.0f, 0.25f, {0, 0, 7, 7, 5, 5, 3, -1, 0, 3, 5, 7, 10, 7, 5, -1});
       }},
  };
  return table;
}

}  // namespace

AudioClipRef AudioClips::Load(const std::string& name) {
  Library& lib = Lib();
  // A name registered with a null clip also counts as found, and gives null without a warning.
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  const auto& table = Placeholders();
  if (auto it = table.find(name); it != table.end()) {
    AudioClipRef clip = it->second(name);
    lib.clips[name] = clip;
    return clip;
  }
  // insert reports true only for a name not yet in the set, which limits the warning to once per
  // name.
  if (lib.warned.insert(name).second) Log::Warningf("audio", "no audio clip \"", name, "\"");
  return nullptr;
}

bool AudioClips::Exists(const std::string& name) {
  return Lib().clips.count(name) > 0 || Placeholders().count(name) > 0;
}

void AudioClips::Register(const std::string& name, AudioClipRef clip) {
  // Replaces an earlier clip of that name; holders of the old one keep it through their own
  // pointers.
  Lib().clips[name] = std::move(clip);
}

void AudioClips::Clear() {
  Lib().clips.clear();
  // Forgetting the warned names lets a missing clip be reported again.
  Lib().warned.clear();
}

// Unlike the built-in sounds, the samples are computed right here, at the caller's own sample
// rate.
AudioClipRef AudioClips::Tone(const std::string& name, float hz, float seconds, float volume, int frequency) {
  auto c = Blank(name, seconds, frequency);
  const size_t n = c->samples.size();
  const float fade = 0.005f * static_cast<float>(frequency);
  for (size_t i = 0; i < n; ++i) {
    // The smallest of three values wins: full level, the rise from the start and the fall to the
    // end. At 22050 Hz each ramp spans about 110 samples, so a tone shorter than 10 ms never
    // reaches full volume.
    float env = std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(n - i) / fade});
    c->samples[i] =
        volume * env * std::sin(TWO_PI * hz * static_cast<float>(i) / static_cast<float>(frequency));
  }
  return c;
}

}  // namespace pv
