// The SDL side of the input module: SDL events and game controllers become input state. Only the
// window links it, so a headless run does not load SDL at all.
#include <SDL.h>

#include <cmath>

#include "platform/input/InputModule.h"

namespace pv {

namespace {

// Fraction of full deflection, on either side of the center, that reads as zero.
constexpr float STICK_DEAD_ZONE = 0.15f;

using Key = Input::Key;

// Scancodes name physical key positions, so a binding stays in the same place on every keyboard
// layout. The range checks below rely on Key listing letters, digits and F keys in the same
// consecutive order as SDL; reordering that enum would silently mismap them.
Key FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // SDL puts 0 after 9 while Key puts ALPHA0 before ALPHA1, so only 1 to 9 map by offset (3 is two
  // past 1, giving ALPHA3) and 0 is a case of its own below.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::ALPHA1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return Key::ALPHA0;
    case SDL_SCANCODE_UP:
      return Key::UP;
    case SDL_SCANCODE_DOWN:
      return Key::DOWN;
    case SDL_SCANCODE_LEFT:
      return Key::LEFT;
    case SDL_SCANCODE_RIGHT:
      return Key::RIGHT;
    case SDL_SCANCODE_SPACE:
      return Key::SPACE;
    case SDL_SCANCODE_RETURN:
    // The keypad's Enter shares the state of the main Return key.
    case SDL_SCANCODE_KP_ENTER:
      return Key::RETURN;
    case SDL_SCANCODE_ESCAPE:
      return Key::ESCAPE;
    case SDL_SCANCODE_TAB:
      return Key::TAB;
    case SDL_SCANCODE_BACKSPACE:
      return Key::BACKSPACE;
    case SDL_SCANCODE_DELETE:
      return Key::DELETE;
    case SDL_SCANCODE_INSERT:
      return Key::INSERT;
    case SDL_SCANCODE_HOME:
      return Key::HOME;
    case SDL_SCANCODE_END:
      return Key::END;
    case SDL_SCANCODE_PAGEUP:
      return Key::PAGE_UP;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PAGE_DOWN;
    case SDL_SCANCODE_LSHIFT:
      return Key::LSHIFT;
    case SDL_SCANCODE_RSHIFT:
      return Key::RSHIFT;
    case SDL_SCANCODE_LCTRL:
      return Key::LCTRL;
    case SDL_SCANCODE_RCTRL:
      return Key::RCTRL;
    case SDL_SCANCODE_LALT:
      return Key::LALT;
    case SDL_SCANCODE_RALT:
      return Key::RALT;
    case SDL_SCANCODE_MINUS:
      return Key::MINUS;
    case SDL_SCANCODE_EQUALS:
      return Key::EQUALS;
    case SDL_SCANCODE_COMMA:
      return Key::COMMA;
    case SDL_SCANCODE_PERIOD:
      return Key::PERIOD;
    case SDL_SCANCODE_SLASH:
      return Key::SLASH;
    case SDL_SCANCODE_AC_BACK:
      return Key::BACK;
    // HandleEvent drops NONE, so keys without an entry here leave no state behind.
    default:
      return Key::NONE;
  }
}

// Returns an index into padButtons, or -1 for an SDL button without a counterpart, as PadButton
// has no empty value. Mapping by name keeps the two enums free to differ in order.
int PadButtonFromSdl(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return static_cast<int>(Input::PadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
      return static_cast<int>(Input::PadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
      return static_cast<int>(Input::PadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
      return static_cast<int>(Input::PadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK:
      return static_cast<int>(Input::PadButton::BACK);
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return static_cast<int>(Input::PadButton::GUIDE);
    case SDL_CONTROLLER_BUTTON_START:
      return static_cast<int>(Input::PadButton::START);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return static_cast<int>(Input::PadButton::LEFT_STICK);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return static_cast<int>(Input::PadButton::RIGHT_STICK);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return static_cast<int>(Input::PadButton::LEFT_SHOULDER);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return static_cast<int>(Input::PadButton::RIGHT_SHOULDER);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return static_cast<int>(Input::PadButton::DPAD_UP);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return static_cast<int>(Input::PadButton::DPAD_DOWN);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return static_cast<int>(Input::PadButton::DPAD_LEFT);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return static_cast<int>(Input::PadButton::DPAD_RIGHT);
    default:
      return -1;
  }
}

// Maps a raw axis to -1..1 and rescales what lies beyond the dead zone, so the output grows from 0
// at its edge instead of jumping to 0.15. Raw 16384 is about 0.5 and becomes (0.5 - 0.15) / 0.85,
// about 0.41. `invert` serves the y axes, where SDL counts down as positive.
float StickValue(int16_t raw, bool invert) {
  // The lowest raw value, -32768, would divide to slightly below -1.
  float v = std::max(-1.0f, raw / 32767.0f);
  if (std::fabs(v) < STICK_DEAD_ZONE) return 0;
  v = (v - std::copysign(STICK_DEAD_ZONE, v)) / (1 - STICK_DEAD_ZONE);
  return invert ? -v : v;
}

}  // namespace

// Clearing the list keeps a second call from closing the same handles again.
void InputModule::CloseGamepads() {
  for (void* c : controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  controllers.clear();
  gamepadConnected = false;
}

// Joysticks that SDL has no controller mapping for are skipped, and so is a controller that fails
// to open. SDL counts opens per device, so each entry in the list stands for one open and needs
// one close.
void InputModule::OpenGamepads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (auto* c = SDL_GameControllerOpen(i)) controllers.push_back(c);
  gamepadConnected = !controllers.empty();
}

void InputModule::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is no new press. After ResetAll, a key still held would otherwise come back
      // down through its repeats.
      if (e.key.repeat) break;
      Key k = FromScancode(e.key.keysym.scancode);
      if (k != Key::NONE) SetButton(keys[static_cast<size_t>(k)], e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      // During the pump this appends to the current frame's text, so several text events in one
      // frame join up in order.
      AddText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      // SDL's row 0 is the top one: in a window 720 high it becomes 719, and row 719 becomes 0.
      // This depends on windowHeight being kept current.
      mousePosition = Vector2(e.motion.x, windowHeight - 1 - e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events too
      // Indices follow MouseButton (left, right, middle), which is not SDL's order. Other buttons
      // give -1: they still update the position but press nothing.
      int b = e.button.button == SDL_BUTTON_LEFT     ? 0
              : e.button.button == SDL_BUTTON_RIGHT  ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
      mousePosition = Vector2(e.button.x, windowHeight - 1 - e.button.y);
      if (b >= 0) SetButton(mouseButtons[static_cast<size_t>(b)], e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      // Summed, since one frame can bring several wheel events; preciseY keeps the fractions of
      // smooth scrolling.
      mouseScroll += e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      // Finger coordinates come as fractions of the window from its top-left: (0.25, 0.25) in an
      // 800 by 600 window becomes (200, 450). If the window is not found, the size stays 0 and so
      // does the point.
      if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
      Vector2 p(e.tfinger.x * w, (1 - e.tfinger.y) * h);
      auto phase = e.type == SDL_FINGERDOWN ? Input::TouchPhase::BEGAN
                   : e.type == SDL_FINGERUP ? Input::TouchPhase::ENDED
                                            : Input::TouchPhase::MOVED;
      SetTouch(static_cast<int>(e.tfinger.fingerId), p, phase);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, as SDL_GameControllerOpen takes; for a
      // removed one it is an instance id, hence the different lookup below.
      if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) controllers.push_back(c);
      gamepadConnected = !controllers.empty();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Closes each matching handle just before its entry is erased, so the list keeps no closed
      // controller.
      std::erase_if(controllers, [&](void* c) {
        auto* gc = static_cast<SDL_GameController*>(c);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)) != e.cdevice.which) return false;
        SDL_GameControllerClose(gc);
        return true;
      });
      gamepadConnected = !controllers.empty();
      // An unplugged pad sends no more events, so a held button or tilted stick would stay as it
      // was. SetButton is used so that game code sees the release edge. While another controller
      // is left, the shared pad state is kept.
      if (!gamepadConnected) {
        padAxes.fill(0);
        for (auto& b : padButtons) SetButton(b, false);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      using A = Input::PadAxis;
      auto set = [&](A a, float v) { padAxes[static_cast<size_t>(a)] = v; };
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          set(A::LEFT_X, StickValue(e.caxis.value, false));
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          set(A::LEFT_Y, StickValue(e.caxis.value, true));
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          set(A::RIGHT_X, StickValue(e.caxis.value, false));
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          set(A::RIGHT_Y, StickValue(e.caxis.value, true));
          break;
        // Triggers rest at 0 and pull to 32767, so they get neither the dead zone nor the
        // inversion of the sticks; negative values are cut to 0.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          set(A::TRIGGER_LEFT, std::max(0, static_cast<int>(e.caxis.value)) / 32767.0f);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          set(A::TRIGGER_RIGHT, std::max(0, static_cast<int>(e.caxis.value)) / 32767.0f);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int b = PadButtonFromSdl(e.cbutton.button);
      if (b >= 0) SetButton(padButtons[static_cast<size_t>(b)], e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

}  // namespace pv
