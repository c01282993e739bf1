/*
 * Picks one locale name from the environment and maps its language part to an enum value through a
 * small table.
 */
#include "platform/system/DeviceLanguage.h"

#include <cstdlib>

namespace pv {

DeviceLanguage::Language DeviceLanguage::Get() {
  return FromLocale(ChooseLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

std::string DeviceLanguage::ChooseLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  // An empty variable counts as unset: with LC_ALL="" and LANG="fr_FR" the result is "fr_FR".
  for (const char* v : {lcAll, lcMessages, lang})
    if (v && *v) return v;
  return {};
}

DeviceLanguage::Language DeviceLanguage::FromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write "de-DE".
  std::string code;
  // Keeps the lower-cased part before the first separator: "de_AT.UTF-8" stops at '_' and gives
  // "de", while "C" gives "c", which matches no row and ends as OTHER.
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    code += c;
  }
  struct Row {
    const char* code;
    Language language;
  };
  static const Row TABLE[] = {
      {"en", Language::ENGLISH},        {"de", Language::GERMAN},         {"hr", Language::SERBO_CROATIAN},
      {"sr", Language::SERBO_CROATIAN}, {"bs", Language::SERBO_CROATIAN}, {"sh", Language::SERBO_CROATIAN},
      {"nl", Language::DUTCH},          {"es", Language::SPANISH},        {"fr", Language::FRENCH},
      {"it", Language::ITALIAN},        {"sv", Language::SWEDISH},        {"tr", Language::TURKISH},
      {"ru", Language::RUSSIAN},
  };
  for (const auto& row : TABLE)
    if (code == row.code) return row.language;
  return Language::OTHER;
}

}  // namespace pv
