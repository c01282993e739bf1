#pragma once
// The names of the screens and the one way of changing between them: the loading overlay of the
// current screen first, then the next scene loaded in place of this one.
#include <string>

namespace pv {

class MenuFlow {
 public:
  static constexpr const char* SPLASH = "splash";
  static constexpr const char* MAIN = "main";
  static constexpr const char* VEHICLE_SELECT = "vehicle_select";
  static constexpr const char* MAP_SELECT = "map_select";
  static constexpr const char* LEVEL_SELECT = "level_select";
  static constexpr const char* MP_LOBBY = "mp_lobby";
  static constexpr const char* GAME = "game";

  static void Go(const std::string& scene);
  // The scene last asked for by Go (tests and benchmarks follow the flow by it).
  static const std::string& LastRequested();
};

}  // namespace pv
