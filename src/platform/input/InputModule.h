#pragma once
// The engine module behind Input: holds this run's input state. Each frame, before Update, it
// closes the previous frame's edges, lets the event pump (the window, when there is one) deliver
// SDL events, and updates the eased axes.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineModule.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace pv {

class InputModule : public EngineModule {
 public:
  InputModule();
  ~InputModule() override;

  // The module of the current engine, or null.
  static InputModule* Current() {
    Engine* e = Engine::Current();
    return e && e == foundIn ? found : Find(e);
  }
  // The module of the current engine, added when missing; null without an engine.
  static InputModule* Ensure();

  void OnInput() override;

  // Called during OnInput to deliver this frame's events (the window sets it).
  void SetEventPump(std::function<void()> pump) { eventPump = std::move(pump); }
  // Translates one SDL event into input state (keys, mouse, touch, controllers, text).
  void HandleEvent(const SDL_Event& event);
  // Opens the game controllers plugged in at start (the window calls it after SDL_Init).
  void OpenGamepads();
  void CloseGamepads();

  struct Button {
    bool down = false;
    uint64_t downAt = UINT64_MAX;
    uint64_t upAt = UINT64_MAX;
  };

  void SetButton(Button& b, bool down);
  bool Pressed(const Button& b) const { return b.downAt == sample; }
  bool Released(const Button& b) const { return b.upAt == sample; }

  void ResetAll();
  void SetTouch(int fingerId, Vector2 position, Input::TouchPhase phase);
  void AddText(const std::string& utf8);
  float RawAxis(const std::string& name) const;
  float SmoothAxis(const std::string& name) const;

  std::array<Button, static_cast<size_t>(Input::Key::COUNT)> keys{};
  std::array<Button, static_cast<size_t>(Input::MouseButton::COUNT)> mouseButtons{};
  std::array<Button, static_cast<size_t>(Input::PadButton::COUNT)> padButtons{};
  std::array<float, static_cast<size_t>(Input::PadAxis::COUNT)> padAxes{};
  std::map<std::string, Vector2> virtualAxes;
  std::map<std::string, Button> virtualButtons;
  std::vector<Input::Touch> touches;
  Vector2 mousePosition{0};
  float mouseScroll = 0;
  std::string inputString;
  bool gamepadConnected = false;
  bool simulatedGamepad = false;
  int windowHeight = 0;                // for flipping SDL's top-left pixel rows to a bottom-left origin
  float horizontal = 0, vertical = 0;  // eased axes

 private:
  // Searches the engine's modules and keeps what it found.
  static InputModule* Find(Engine* e);
  uint64_t Stamp() const { return sampling ? sample : sample + 1; }

  // The module last found and its engine: every key and button read asks for it, a few dozen
  // times a frame, and a search of the engine's modules costs more than the read. A module
  // forgets itself when it goes, so a later engine at the same address finds its own.
  static inline Engine* foundIn = nullptr;
  static inline InputModule* found = nullptr;
  // The horizontal or the vertical axis, without naming it (the eased axes ask every frame).
  float AxisOfKeysOrStick(bool horizontalAxis) const;

  uint64_t sample = 0;
  bool sampling = false;
  std::vector<uint64_t> touchStamps;  // frame each touch last changed, beside `touches`
  std::string pendingText;
  std::function<void()> eventPump;
  std::vector<void*> controllers;  // SDL_GameController*
};

}  // namespace pv
