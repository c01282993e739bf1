// pavolette-window: the game in a desktop window, started by `pavolette` for every run without
// --headless.
#include "Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/engine/Engine.h"

int main(int argc, char** argv) {
  pv::WindowProgram window;
  window.run = [](pv::Engine& engine, const std::string& scene, pv::WindowOptions options) {
    // The sound card opens once the first frame is on screen: the silent device of start-up
    // never keeps the window waiting.
    options.afterFirstFrame = [&engine] {
      if (auto* audio = engine.GetModule<pv::AudioSystem>()) audio->SetDevice(pv::SdlAudioDevice::Open());
    };
    return pv::RunWindowed(engine, scene, options);
  };
  return pv::RunGame(argc, argv, window);
}
