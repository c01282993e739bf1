#pragma once
// Keyboard, mouse, touch, gamepad and on-screen controls, read by game code through one static
// facade. The state lives in the engine's InputModule: the windowed loop feeds it SDL events once a
// frame (before Update), headless runs and tests feed it through the Simulate* hooks. Edges
// (GetKeyDown/GetKeyUp and the like) are true for exactly the one frame that saw the change.
//
// Everything reads false/zero when the current engine has no InputModule; the Simulate* and
// SetVirtualAxis calls add one to the current engine on first use (never call them from inside an
// engine module's hook).
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class Input {
 public:
  enum class Key {
    NONE,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    ALPHA0,
    ALPHA1,
    ALPHA2,
    ALPHA3,
    ALPHA4,
    ALPHA5,
    ALPHA6,
    ALPHA7,
    ALPHA8,
    ALPHA9,
    UP,
    DOWN,
    LEFT,
    RIGHT,
    SPACE,
    RETURN,
    ESCAPE,
    TAB,
    BACKSPACE,
    DELETE,
    INSERT,
    HOME,
    END,
    PAGE_UP,
    PAGE_DOWN,
    LSHIFT,
    RSHIFT,
    LCTRL,
    RCTRL,
    LALT,
    RALT,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    MINUS,
    EQUALS,
    COMMA,
    PERIOD,
    SLASH,
    BACK,  // the Android back button
    COUNT
  };
  enum class MouseButton { LEFT, RIGHT, MIDDLE, COUNT };
  enum class PadAxis { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, TRIGGER_LEFT, TRIGGER_RIGHT, COUNT };
  enum class PadButton {
    A,
    B,
    X,
    Y,
    BACK,
    GUIDE,
    START,
    LEFT_STICK,
    RIGHT_STICK,
    LEFT_SHOULDER,
    RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    COUNT
  };
  enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

  struct Touch {
    int fingerId = 0;
    Vector2 position{0};  // pixels, origin bottom-left
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::BEGAN;
  };

  // Keyboard.
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool AnyKey();
  static bool AnyKeyDown();
  // Text typed this frame (UTF-8), for input fields.
  static const std::string& InputString();

  // "Horizontal" (left/right arrows, A/D, gamepad left stick x) and "Vertical" (up/down arrows,
  // W/S, gamepad left stick y, up positive), in -1..1. GetAxis eases towards the raw value as a
  // key would feel on a stick (3 units a second, snapping through zero on a reversal);
  // GetAxisRaw is the value this frame. Unknown names read 0.
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name);

  // Gamepad: the first connected game controller. Sticks in -1..1 (y up positive, a small dead
  // zone applied), triggers in 0..1.
  static bool HasGamepad();
  static float GamepadAxis(PadAxis axis);
  static bool GamepadButton(PadButton button);
  static bool GamepadButtonDown(PadButton button);
  static bool GamepadButtonUp(PadButton button);

  // Mouse, in window pixels with the origin at the bottom-left.
  static Vector2 MousePosition();
  static bool GetMouseButton(MouseButton button);
  static bool GetMouseButtonDown(MouseButton button);
  static bool GetMouseButtonUp(MouseButton button);
  static float MouseScroll();

  // Touches of this frame (ended and canceled ones are reported for the frame they end in).
  static int TouchCount();
  static Touch GetTouch(int index);

  // Virtual axes of on-screen controls ("LeftJoystick", "RightJoystick", ...), set by the widget
  // each frame and read by whoever drives with them. Unset names read (0, 0).
  static void SetVirtualAxis(const std::string& name, Vector2 value);
  static Vector2 GetVirtualAxis(const std::string& name);
  // Virtual buttons ("Brake", "Horn", ...), with the same edge rules as keys.
  static void SetVirtualButton(const std::string& name, bool down);
  static bool GetVirtualButton(const std::string& name);
  static bool GetVirtualButtonDown(const std::string& name);

  // The back action of this frame: Escape on a keyboard, the back button on Android or a pad.
  static bool GetBackKeyDown();

  // Test and headless hooks. A change made between two frames shows its edge in the next frame
  // (and at once, for code that reads without running a frame).
  static void SimulateKey(Key key, bool down);
  static void SimulateMouseButton(MouseButton button, bool down);
  static void SimulateMousePosition(Vector2 position);
  static void SimulateGamepad(bool connected);
  static void SimulateGamepadAxis(PadAxis axis, float value);
  static void SimulateGamepadButton(PadButton button, bool down);
  static void SimulateTouch(int fingerId, Vector2 position, TouchPhase phase);
  static void SimulateText(const std::string& utf8);
  // Releases everything (keys up without edges, pad axes zero, virtual controls cleared), as after
  // a focus loss.
  static void ResetAll();

  static const char* KeyName(Key key);
};

}  // namespace pv
