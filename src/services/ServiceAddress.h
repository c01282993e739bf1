#pragma once
// The base address of the maker's host (match service, configuration document, ad pictures,
// review collector), a setting kept in the preference store; the request paths are fixed and
// appended to it. The default is the service that ships with the game, run on this machine.
#include <string>

namespace pv {

class ServiceAddress {
 public:
  static constexpr const char* PREFS_KEY = "service_url";
  static constexpr const char* DEFAULT = "http://127.0.0.1:8470";

  // The stored base address, or the default; never ends with "/".
  static std::string Base();
  // Stores a base address (and flushes); false, storing nothing, unless it is http:// or https://
  // with a host and without spaces, a query or a fragment.
  static bool Set(const std::string& base);
  static bool IsValid(const std::string& base);
  // Base() + path, path starting with "/".
  static std::string Url(const std::string& path) { return Base() + path; }
};

}  // namespace pv
