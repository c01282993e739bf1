#pragma once
// Opening an address in the browser or mail program. Only http, https and mailto addresses are
// opened; the desktop's opener (xdg-open) is started directly with the address as its one
// argument, never through a shell.
#include <functional>
#include <string>
#include <string_view>

namespace pv {

class Links {
 public:
  static constexpr size_t MAX_LENGTH = 8192;
  static constexpr const char* DEFAULT_OPENER = "xdg-open";

  // True when the address may be opened: scheme http, https or mailto (any case), no control
  // characters, not longer than MAX_LENGTH.
  static bool IsAllowed(std::string_view url);
  // Starts the opener on the address; false (and a warning) when the address is refused or the
  // opener cannot be started. Does not wait for it.
  static bool Open(std::string_view url);
  // The program started by Open, found on PATH unless it holds a "/"; tests point it at their own.
  static void SetOpener(std::string program);
  static const std::string& Opener();
  // In place of the opener, hands allowed addresses to `receiver` (tests); empty: the opener again.
  static void SetReceiver(std::function<void(const std::string&)> receiver);
};

}  // namespace pv
