/*
 * Checks how a locale name becomes a language: the mapping of one name, the choice between three
 * candidate names, and both together on the process environment. The last test changes variables
 * shared by the whole test process, so it saves them first and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/system/DeviceLanguage.h"

namespace pv {
namespace {
using L = DeviceLanguage::Language;

TEST(DeviceLanguage, LocaleNames) {
  struct Case {
    const char* locale;
    L language;
  };
  // Letter case does not matter ("DE") and neither does the part after the language code. The code
  // must match as a whole: "deu" begins with "de" but is not German.
  const Case cases[] = {
      {"de_DE.UTF-8", L::GERMAN},
      {"de_AT@euro", L::GERMAN},
      {"DE", L::GERMAN},
      {"hr_HR.UTF-8", L::SERBO_CROATIAN},
      {"sr_RS@latin", L::SERBO_CROATIAN},
      {"bs_BA", L::SERBO_CROATIAN},
      {"nl_BE", L::DUTCH},
      {"es_MX.UTF-8", L::SPANISH},
      {"fr_CA", L::FRENCH},
      {"it_IT", L::ITALIAN},
      {"sv_SE", L::SWEDISH},
      {"tr_TR.UTF-8", L::TURKISH},
      {"ru_RU.KOI8-R", L::RUSSIAN},
      {"en_US.UTF-8", L::ENGLISH},
      {"pt-BR", L::OTHER},
      {"ja_JP.UTF-8", L::OTHER},
      {"C", L::OTHER},
      {"C.UTF-8", L::OTHER},
      {"POSIX", L::OTHER},
      {"", L::OTHER},
      {"deu", L::OTHER},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceLanguage, FirstSetVariableDecides) {
  EXPECT_EQ(DeviceLanguage::ChooseLocale("tr_TR", "de_DE", "fr_FR"), "tr_TR");
  EXPECT_EQ(DeviceLanguage::ChooseLocale("", "de_DE", "fr_FR"), "de_DE");
  EXPECT_EQ(DeviceLanguage::ChooseLocale(nullptr, nullptr, "fr_FR"), "fr_FR");
  EXPECT_EQ(DeviceLanguage::ChooseLocale(nullptr, "", ""), "");
}

TEST(DeviceLanguage, ReadsTheEnvironment) {
  std::optional<std::string> saved[3];
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The optional keeps an unset variable apart from one set to "", so the last loop can unset it
  // again.
  for (int i = 0; i < 3; ++i)
    if (const char* v = getenv(names[i])) saved[i] = v;
  // LC_ALL is set but empty, so it is passed over; LC_MESSAGES then wins over LANG, giving Russian
  // rather than English.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  setenv("LANG", "en_GB.UTF-8", 1);
  EXPECT_EQ(DeviceLanguage::Get(), L::RUSSIAN);
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) {
      setenv(names[i], saved[i]->c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

}  // namespace
}  // namespace pv
