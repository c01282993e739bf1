/*
 * Opens an SDL output device and feeds it mixed stereo floats from the main loop. Open returns an
 * object only after both the subsystem and the device are up, so the destructor can release both
 * without checks. Submit turns frame time into whole sample frames, then mixes and queues them
 * unless enough audio is already waiting.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace pv {
namespace {

// Whether any sound server or card is there to open. Without one SDL still starts its device
// detection and waits on it, which costs a tenth of a second for nothing.
bool AnySoundOutput() {
  namespace fs = std::filesystem;
  // The error_code overloads report failure through this value instead of throwing, so an
  // unreadable or absent path just counts as not found.
  std::error_code ec;
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(run) / socket, ec)) return true;
  if (fs::exists("/dev/dsp", ec)) return true;
  for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (!AnySoundOutput()) {
    Log::Warning("audio", "no sound server or sound card; playing silently");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warningf("audio", "no sound (", SDL_GetError(), "); playing silently");
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main loop
  SDL_AudioSpec got{};
  // The final 0 allows no format changes, so SDL converts if the hardware differs and Submit can
  // rely on RATE, stereo and float.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (id == 0) {
    Log::Warningf("audio", "no sound device (", SDL_GetError(), "); playing silently");
    // Balances the successful SDL_InitSubSystem above, since no object will exist to do it in a
    // destructor.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; without this the queue would never drain.
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

unsigned SdlAudioDevice::QueuedBytes() const {
  return SDL_GetQueuedAudioSize(device);
}

void SdlAudioDevice::Submit(const std::vector<AudioVoice>& voices, const AudioEars& ears, float dt) {
  // A dt of 0.016 s is 705.6 sample frames: 705 are used now and 0.6 is carried over, so rounding
  // does not drift.
  pendingFrames += static_cast<double>(dt) * RATE;
  int frames = static_cast<int>(pendingFrames);
  pendingFrames -= frames;
  // 0.1 s is 4410 sample frames, times 2 channels and 4 bytes: 35280 bytes.
  const unsigned target = static_cast<unsigned>(TARGET_SECONDS * RATE) * 2 * sizeof(float);
  // The whole frames were already taken off pendingFrames, so a skipped submit drops that time
  // rather than catching up later.
  if (frames <= 0 || QueuedBytes() > target) return;
  AudioMixer::Mix(voices, ears, frames, RATE, buffer);
  if (SDL_QueueAudio(device, buffer.data(), static_cast<Uint32>(buffer.size() * sizeof(float))) != 0)
    Log::Warningf("audio", "sound queue: ", SDL_GetError());
}

}  // namespace pv
