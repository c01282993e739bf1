// The first start picks the language from the desktop's locale; a stored choice wins afterwards.
#include <cstdlib>

#include "MenuFixture.h"
#include "menus/MainMenu.h"

namespace pv::test {
namespace {

using L = Localizator::Language;

// A null pointer stands for an unset variable and "" for one that is set but empty.
struct LocaleEnv {
  const char* all;
  const char* messages;
  const char* lang;
};

void SetLocale(const LocaleEnv& e) {
  auto set = [](const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  set("LC_ALL", e.all);
  set("LC_MESSAGES", e.messages);
  set("LANG", e.lang);
}

class FirstLanguageTest : public MenuFixture {
 protected:
  void TearDown() override {
    // Leaves a neutral locale for the tests that follow, rather than the values found at the
    // start.
    SetLocale({nullptr, nullptr, "C.UTF-8"});
    MenuFixture::TearDown();
  }
};

TEST_F(FirstLanguageTest, TheDesktopLocaleChoosesTheTableOnTheFirstStartOnly) {
  struct Case {
    LocaleEnv env;
    int stored;  // before the start; -1 none
    L want;
  };
  // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty LC_ALL is skipped. Locales
  // without a table give ENG. In the last case the stored ESP wins over the Italian locale.
  const Case cases[] = {
      {{nullptr, nullptr, "pt_BR.UTF-8"}, -1, L::ENG},
      {{nullptr, nullptr, "sv_SE.UTF-8"}, -1, L::SWE},
      {{nullptr, nullptr, "tr_TR.UTF-8"}, -1, L::TUR},
      {{nullptr, nullptr, "ja_JP.UTF-8"}, -1, L::ENG},
      {{nullptr, "de_DE.UTF-8", "fr_FR.UTF-8"}, -1, L::GER},
      {{"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}, -1, L::RUS},
      {{"", nullptr, "nl_NL"}, -1, L::NL},
      {{nullptr, nullptr, "sr_RS@latin"}, -1, L::CRO},
      {{nullptr, nullptr, "C"}, -1, L::ENG},
      {{nullptr, nullptr, "it_IT.UTF-8"}, static_cast<int>(L::ESP), L::ESP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.lang);
    // Every case needs an empty store, or the language stored by the previous case would win.
    Prefs::SetBackend(nullptr);
    Localizator::Reset();
    if (c.stored >= 0) Localizator::SetLanguage(c.stored);
    SetLocale(c.env);
    // Opening the main scene makes the choice, so store and locale must be ready before it.
    Open("main");
    // The default is -1 because ENG is 0: with a default of 0, a choice that was never stored
    // would look like ENG.
    EXPECT_EQ(Prefs::GetInt(Localizator::PREFS_LANG, -1), static_cast<int>(c.want));
    EXPECT_EQ(Localizator::Instance().ActiveLanguage(), c.want);
  }
}

}  // namespace
}  // namespace pv::test
