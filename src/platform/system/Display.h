#pragma once
// The desktop window as the game's settings see it: fullscreen and the window size, kept in the
// preference store and applied by the window while one runs. Headless runs have no window: the
// hooks stay unset and only the stored values change.
#include <functional>

namespace pv {

class Display {
 public:
  static constexpr const char* PREFS_FULLSCREEN = "display_fullscreen";  // int, 1 = fullscreen
  static constexpr const char* PREFS_WIDTH = "display_width";            // int, pixels
  static constexpr const char* PREFS_HEIGHT = "display_height";          // int, pixels

  // Set by the window for as long as it is open.
  static inline std::function<void(bool fullscreen)> setFullscreen;
  static inline std::function<void(int width, int height)> setSize;
};

}  // namespace pv
