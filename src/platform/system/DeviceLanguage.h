#pragma once
// The language of the device, from the system locale: the first set of LC_ALL, LC_MESSAGES and
// LANG ("de_AT.UTF-8" is German). Only the languages the game has tables for are told apart.
#include <string>
#include <string_view>

namespace pv {

class DeviceLanguage {
 public:
  enum class Language {
    OTHER,
    ENGLISH,
    GERMAN,
    SERBO_CROATIAN,  // Croatian, Serbian, Bosnian
    DUTCH,
    SPANISH,
    FRENCH,
    ITALIAN,
    SWEDISH,
    TURKISH,
    RUSSIAN,
  };

  // The language of this process's environment.
  static Language Get();
  // The language of a locale name such as "sr_RS@latin", "fr", "C" or "" (OTHER).
  static Language FromLocale(std::string_view locale);
  // The locale that decides: the first non-empty of the three variables, given as they are set.
  static std::string ChooseLocale(const char* lcAll, const char* lcMessages, const char* lang);
};

}  // namespace pv
