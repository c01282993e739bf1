/*
 * Follows a language choice from the locale variables through the stored preference to the active
 * table and its upper-case texts. The locale variables belong to the process, the preference and
 * the localizator are shared state, so the fixture clears all of them around each test. Tests that
 * write the preference with SetLanguage call Reload before reading texts, while ChangeLanguage
 * stores, reloads and notifies in one call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "FreshLocalizatorTest.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"

namespace pv {
namespace {

using Language = Localizator::Language;

// Sets or clears the locale variables for one test and restores them afterwards.
class LocaleEnv {
 public:
  LocaleEnv() {
    for (const char* name : NAMES) {
      const char* v = std::getenv(name);
      // Copied into a string, because the pointer from getenv may not survive the unsetenv below;
      // nullopt records that the variable was unset, which differs from empty.
      saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  ~LocaleEnv() {
    for (size_t i = 0; i < saved.size(); ++i) {
      // Position i in saved belongs to NAMES[i], as the constructor filled it in that order.
      if (saved[i])
        setenv(NAMES[i], saved[i]->c_str(), 1);
      else
        unsetenv(NAMES[i]);
    }
  }
  // A null value unsets the variable, while "" sets it to an empty text.
  void Set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

 private:
  static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
};

class LocalizatorTest : public FreshLocalizatorTest {
 protected:
  // As a member it is built before SetUp and destroyed after TearDown, so the resets there also
  // run with the locale variables under the test's control.
  LocaleEnv env;
};

TEST_F(LocalizatorTest, LocaleNamesPickTheTable) {
  // Territory, encoding and modifier do not matter, nor does letter case or "-" in place of "_".
  // Several languages share a table (hr, sr, bs and sh give CRO), and a name without a table gives
  // ENG.
  const std::pair<const char*, Language> cases[] = {
      {"de_DE.UTF-8", Language::GER}, {"de_AT@euro", Language::GER},  {"hr_HR.UTF-8", Language::CRO},
      {"sr_RS@latin", Language::CRO}, {"bs_BA", Language::CRO},       {"nl_BE.UTF-8", Language::NL},
      {"es_MX", Language::ESP},       {"fr_CA.UTF-8", Language::FRA}, {"it", Language::ITA},
      {"sv_SE.UTF-8", Language::SWE}, {"tr_TR.UTF-8", Language::TUR}, {"ru_RU.KOI8-R", Language::RUS},
      {"ja_JP.UTF-8", Language::ENG}, {"en_US.UTF-8", Language::ENG}, {"zh_CN.UTF-8", Language::ENG},
      {"C", Language::ENG},           {"POSIX", Language::ENG},       {"", Language::ENG},
      {"DE_de", Language::GER},       {"sh", Language::CRO},          {"de-CH", Language::GER},
  };
  for (auto [locale, language] : cases)
    EXPECT_EQ(Localizator::LanguageFromLocale(locale), language) << locale;
}

TEST_F(LocalizatorTest, DeviceLanguageReadsTheLocaleVariablesInOrder) {
  const struct {
    const char *all, *messages, *lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, Language::ENG},
      {nullptr, nullptr, "ru_RU.UTF-8", Language::RUS},
      {nullptr, "fr_FR.UTF-8", "ru_RU.UTF-8", Language::FRA},
      {"tr_TR.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", Language::TUR},
      {"", "", "sv_SE.UTF-8", Language::SWE},  // empty variables count as unset
  };
  for (const auto& c : cases) {
    env.Set("LC_ALL", c.all);
    env.Set("LC_MESSAGES", c.messages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(Localizator::DeviceLanguage(), c.expected);
  }
}

TEST_F(LocalizatorTest, FirstStartStoresTheDeviceLanguageOnce) {
  env.Set("LANG", "tr_TR.UTF-8");
  // -1 means that nothing has been stored yet.
  EXPECT_EQ(Localizator::GetLanguage(), -1);
  Localizator::ChooseFirstStartLanguage();
  EXPECT_EQ(Prefs::GetInt("prefs_lang"), 8);
  EXPECT_EQ(Localizator::Instance().ActiveLanguage(), Language::TUR);
  EXPECT_EQ(Localizator::Instance().GetString(LANG::Key::BLINKER_USAGE), "DOĞRU SİNYAL KULLANIMI");

  // Later starts keep the stored choice whatever the device says.
  env.Set("LANG", "de_DE.UTF-8");
  Localizator::ChooseFirstStartLanguage();
  EXPECT_EQ(Prefs::GetInt("prefs_lang"), 8);
}

TEST_F(LocalizatorTest, UnknownDeviceLanguageStoresEng) {
  env.Set("LANG", "ja_JP.UTF-8");
  Localizator::ChooseFirstStartLanguage();
  EXPECT_EQ(Prefs::GetInt("prefs_lang"), 0);
  EXPECT_EQ(Localizator::Instance().GetString(LANG::Key::GET_READY), "准备");
}

TEST_F(LocalizatorTest, StoredValueOutsideTheTablesSelectsEngAndIsKept) {
  // The tables are numbered 0 to 9, so 12 names none. Reading falls back to ENG without rewriting
  // the store, whereas ChangeLanguage replaces such a number with 0.
  Prefs::SetInt("prefs_lang", 12);
  EXPECT_EQ(Localizator::Instance().ActiveLanguage(), Language::ENG);
  EXPECT_EQ(Localizator::GetLanguage(), 12);
}

TEST_F(LocalizatorTest, TextsComeOutUpperCase) {
  Localizator::SetLanguage(static_cast<int>(Language::GER));
  Localizator::Instance().Reload();
  EXPECT_EQ(Localizator::Instance().GetString(LANG::Key::CRASHED), "FAHRZEUG IST ZUSAMMENGESTOSSEN");
  EXPECT_EQ(Localizator::Instance().GetString(static_cast<int>(LANG::Key::UPDATE_LATER)), "SPÄTER");
  Localizator::SetLanguage(static_cast<int>(Language::RUS));
  Localizator::Instance().Reload();
  EXPECT_EQ(Localizator::Instance().GetString(LANG::Key::LETS_GO), "ПОЕХАЛИ");
  // A key the table lacks.
  Localizator::Instance().lang->dictionary.erase("LETS_GO");
  // The fallback text goes through the same upper-casing, so "missing" arrives as "MISSING".
  EXPECT_EQ(Localizator::Instance().GetString(LANG::Key::LETS_GO), "MISSING");
}

TEST_F(LocalizatorTest, LanguageChangeStoresReloadsAndTellsListeners) {
  int told = 0;
  // The listener holds a reference to the local counter, so it must not be called after the test
  // returns.
  int id = Localizator::AddLanguageChangedListener([&] { ++told; });
  Localizator::ChangeLanguage(5);
  EXPECT_EQ(Prefs::GetInt("prefs_lang"), 5);
  EXPECT_EQ(Localizator::Instance().ActiveLanguage(), Language::FRA);
  Localizator::ChangeLanguage(42);  // outside the tables: ENG
  EXPECT_EQ(Prefs::GetInt("prefs_lang"), 0);
  // The change that fell back to ENG counts too: 5 and 42 make two calls.
  EXPECT_EQ(told, 2);
  Localizator::RemoveLanguageChangedListener(id);
  Localizator::ChangeLanguage(1);
  EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace pv
