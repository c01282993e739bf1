/*
 * Reads and writes the stored service address. Base checks the stored text again on reading and
 * falls back to the default, so a bad preference never reaches a request.
 */
#include "services/ServiceAddress.h"

#include "core/Prefs.h"

namespace pv {

namespace {
std::string WithoutTrailingSlash(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}
}  // namespace

bool ServiceAddress::IsValid(const std::string& base) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string s = scheme;
    if (base.rfind(s, 0) != 0) continue;
    const std::string rest = base.substr(s.size());
    // The limit of 200 counts host, port and path without the scheme.
    if (rest.empty() || rest[0] == '/' || rest.size() > 200) return false;
    for (unsigned char c : rest)
      if (c <= ' ' || c >= 0x7F || c == '?' || c == '#' || c == '\\' || c == '@') return false;
    return true;
  }
  return false;
}

std::string ServiceAddress::Base() {
  const std::string stored = Prefs::GetString(PREFS_KEY, "");
  return WithoutTrailingSlash(IsValid(stored) ? stored : DEFAULT);
}

bool ServiceAddress::Set(const std::string& base) {
  if (!IsValid(base)) return false;
  Prefs::SetString(PREFS_KEY, WithoutTrailingSlash(base));
  Prefs::Save();
  return true;
}

}  // namespace pv
